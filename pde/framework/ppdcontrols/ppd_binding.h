// What every PPD-bound control adds to its generic control: the option
// keyword, the UI choice records with conflict marks, and marking a choice
// through the host with its acceptance.
#pragma once
#include <cups/ppd.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pde/framework/controls/base_control.h"
#include "pde/framework/controls/headless_widget.h"
#include "pde/framework/ppd/ui_choices.h"

namespace kq::pde {

// Layout of the rows of self-placed controls in one group box (points).
struct PPDCtrlPositionData {
  int32_t left = 0;     // left edge of the row
  int32_t spacing = 0;  // vertical spacing between rows
  int32_t offset = 0;   // vertical offset of the lowest row
  int32_t rows = 0;     // number of rows in the group box
};

struct CtrlBounds {
  double x = 0, y = 0, width = 0, height = 0;
};

// Height of a self-placed widget.
inline constexpr double kExtRowHeight = 25;
// Width of a self-placed check box.
inline constexpr double kExtCheckBoxWidth = 250;
// Texts longer than this many bytes of UTF-8 show as empty list items.
inline constexpr size_t kListItemTitleMax = 99;
// Check box and stepper summary texts must fit this many bytes.
inline constexpr size_t kPPDSummaryTextMax = 23;

struct PPDBinding {
  std::string kPPDMainKey;
  UIChoiceList ctrlPPDInfoArrayRef;
  std::optional<std::string> titleTextRef;
  // Made to be hidden, with `absentCompanions`, when the PPD lacks the
  // option (HideWhenAbsent).
  bool hideWhenAbsent = false;
  std::vector<int32_t> absentCompanions;

  // The control, and the controls `companions` (its title, its labels),
  // are hidden for good when the PPD has no choice of the option.
  void HideWhenAbsent(std::initializer_list<int32_t> companions = {}) {
    hideWhenAbsent = true;
    absentCompanions.assign(companions);
  }
  // Marks `self` and its companions absent when the control was made to
  // hide then and `present` is false.
  void ApplyAbsence(BaseControlEMF& self, ControlOwner* owner, bool present) const;

  // Rebuilds the choice records from `ppd` (conflict marks from `map`).
  void Rebuild(ppd_file_t* ppd, const XPPDMap* map);
  // Name of the choice at `position` in `choices`, or nothing.
  static std::optional<std::string> ChoiceName(std::vector<PDEChoiceEMF>& choices, int position);
  // Asks the host to mark `choice` of the option; without a host, marks the
  // owner's PPD itself and accepts. True when marked.
  bool Mark(ControlOwner* owner, std::string_view choice) const;
  // Marks the choice at `position` of `choices`. Nothing to mark (no PPD, a
  // negative position, no such choice) counts as accepted.
  bool MarkChoiceAt(ControlOwner* owner, ppd_file_t* ppd, std::vector<PDEChoiceEMF>& choices, int position) const;
  // The option's translation text, or nothing without option or text.
  static std::optional<std::string> OptionTitle(ppd_option_t* option);
};

// The owner's current PPD, or null.
inline ppd_file_t* OwnerPPD(ControlOwner* owner) { return owner != nullptr ? owner->GetCurrentPPD() : nullptr; }
// The owner's extended constraint map, or null.
inline const XPPDMap* OwnerMap(ControlOwner* owner) { return owner != nullptr ? owner->Getxppd() : nullptr; }

// The y coordinate of row `row` (0 at the top, y growing upwards).
double ExtRowY(const PPDCtrlPositionData& position, int row);

// `text` when it fits `limit` bytes, else an empty text.
std::string FitOrEmpty(std::string_view text, size_t limit);

}  // namespace kq::pde
