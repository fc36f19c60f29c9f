// The image options panel's own lists: the RGB colour correction list that
// leaves out the "None" choice, and the hidden product type list.
#pragma once
#include <string>

#include "pde/framework/controls/popup_control.h"
#include "pde/framework/ppdcontrols/ppd_popup.h"

namespace kq::pde::imagepde {

inline constexpr const char* kNoneChoice = "None";

// The RGB colour correction list: the PPD choices without "None", in PPD
// order; a conflicting choice is shown disabled.
class RgbCorrectionList : public PPDPopupControlEMF {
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

// The hidden list of product types ("Type00-1" ... "Type03"): no reset of
// its window shows it.
class PluginTypeListCtrlEMF : public PopupControlEMF {
 public:
  void ResetStatus() override {
    PopupControlEMF::ResetStatus();
    PPDCtrlHide();
  }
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

}  // namespace kq::pde::imagepde
