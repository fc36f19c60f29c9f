// The panel's PPD lists: a list that tells the panel when the user changed
// it, the RGB colour correction list that leaves out the "None" choice, and
// the hidden product type list.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "pde/framework/controls/popup_control.h"
#include "pde/framework/ppdcontrols/ppd_popup.h"

namespace kq::pde {
class ControlOwner;
}

namespace kq::pde::imagepde {

inline constexpr const char* kNoneChoice = "None";

class ImagePPDList : public PPDPopupControlEMF {
 public:
  // Runs after a user's change was marked (not while values are loaded).
  std::function<void()> onUserChange;

  bool UIEventHandler() override;
  // The option has at least one choice.
  bool Present() const { return !m_paPPDChoices.empty(); }
  // Name of the choice the widget shows, or "".
  std::string ShownChoice();
  // Shows and marks the choice named `choice`; false when it is not listed.
  bool SelectChoice(std::string_view choice);
  // Reloads the value from the PPD marks and shows it; true when the shown
  // item changed.
  bool ReloadFromPPD();
  // Title → the committed choice's translation, whatever the counters;
  // nothing when the summary has that title already (the panel's list).
  void AddSummaryLine(api::SummaryInfo& summary);
};

// The RGB colour correction list: the PPD choices without "None", in PPD
// order; a conflicting choice is shown disabled.
class RgbCorrectionList : public ImagePPDList {
 public:
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;
  // A marked "None" shows the default item.
  bool GetValueToPreset() override;
  // Position of "None" among the PPD's choices, -1 without it.
  int NonePosition() const { return nonePosition_; }

 private:
  // Leaves "None" out of the records and choices.
  void DropNone();
  void FillItems();
  int nonePosition_ = -1;
};

// The hidden list of product types ("Type00-1" ... "Type03").
class ProductTypeList : public PopupControlEMF {
 public:
  // Selects type `type` (1-based); nothing for an unknown type.
  void SetProductType(int type);
  // The shown type (1-based).
  int ProductType() const { return WidgetValue(); }
  // The type comes from the PPD, never from settings or defaults: loading
  // keeps the shown type.
  bool GetValueToPreset() override;
  void SetControlValueToDefault() override {}
  void SetDefaultValueToUI() override {}
};

// Counted disabling (or hiding with `hide`) of the controls `ids` of
// `owner`, or the withdrawal of it when `on` is false.
void ApplyCounted(ControlOwner& owner, ControlIdList ids, bool hide, bool on);

}  // namespace kq::pde::imagepde
