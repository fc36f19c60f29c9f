/*
 * Implements the binding shared by PPD-bound controls. It rebuilds the choice records with their
 * conflict marks and hides a control and its companions when the option is absent. It marks a
 * choice through the host callback when there is one, or on the owner's PPD otherwise. It also
 * places self-placed rows and drops texts that are too long.
 */
#include "pde/framework/ppdcontrols/ppd_binding.h"

#include <cmath>

#include "pde/framework/ppd/ppd_text.h"
#include "pde/platform/ppd_marker.h"

namespace kq::pde {

void PPDBinding::Rebuild(ppd_file_t* ppd, const XPPDMap* map) {
  ctrlPPDInfoArrayRef.clear();
  InitializeValueFromPPD(ppd, map, &ctrlPPDInfoArrayRef, kPPDMainKey.c_str());
}

void PPDBinding::ApplyAbsence(BaseControlEMF& self, ControlOwner* owner, bool present) const {
  if (!hideWhenAbsent || present) return;
  self.SetAbsent();
  if (owner == nullptr) return;
  for (int32_t id : absentCompanions) {
    if (BaseControlEMF* c = owner->GetPanelControl(id)) c->SetAbsent();
  }
}

std::optional<std::string> PPDBinding::ChoiceName(std::vector<PDEChoiceEMF>& choices, int position) {
  if (position < 0 || static_cast<size_t>(position) >= choices.size()) return std::nullopt;
  return choices[static_cast<size_t>(position)].ppdTitle();
}

bool PPDBinding::Mark(ControlOwner* owner, std::string_view choice) const {
  if (owner == nullptr) return false;
  // When a host callback exists, its answer is the acceptance, and the owner's PPD is not marked
  // here.
  if (api::HostCallback* host = owner->GetCurrentPDECallbackObj())
    return host->willChangePPDOptionKeyValue(kPPDMainKey, choice);
  CupsPpdMarker marker(owner->GetCurrentPPD());
  return marker.WillChangePPDOptionKeyValue(kPPDMainKey, choice);
}

bool PPDBinding::MarkChoiceAt(ControlOwner* owner, ppd_file_t* ppd, std::vector<PDEChoiceEMF>& choices,
                              int position) const {
  if (ppd == nullptr || position < 0 || choices.empty()) return true;
  const std::optional<std::string> name = ChoiceName(choices, position);
  if (!name) return true;
  return Mark(owner, *name);
}

std::optional<std::string> PPDBinding::OptionTitle(ppd_option_t* option) {
  if (option == nullptr || option->text[0] == '\0') return std::nullopt;
  return TextAsUTF8(option->text);
}

double ExtRowY(const PPDCtrlPositionData& position, int row) {
  // Rows count down from the top. With offset 10, spacing 5 and 4 rows, row 0 sits at 10+30*4=130,
  // row 3 at 40 and row 4 at 10.
  return std::round(position.offset + (position.spacing + kExtRowHeight) * (position.rows - row));
}

std::string FitOrEmpty(std::string_view text, size_t limit) {
  // Over-long text is dropped whole, not cut. With limit 23, a 24-byte title gives an empty text.
  return text.size() <= limit ? std::string(text) : std::string();
}

}  // namespace kq::pde
