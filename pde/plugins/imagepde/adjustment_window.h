// The image adjustment window: detailed RGB and CMYK colour correction and,
// in its variants, a check box for black overprint or for invalidating the
// colour profile.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "image_lists.h"
#include "pde/framework/panels/popup_window.h"
#include "pde/framework/ppdcontrols/ppd_check_box.h"

namespace kq::pde::imagepde {

// Which check box the window adds.
enum class AdjustmentVariant { Standard, BlackOverprint, InvalidateColorProfile };

// The variant for a PPD: black overprint when it has QZBlackOverprint, the
// colour profile check box when it has only QZInvalidateColorProfile.
AdjustmentVariant AdjustmentVariantFor(ppd_file_t* ppd);

// Name of the variant's window in the interface description.
const char* AdjustmentWindowName(AdjustmentVariant variant);

class ImageAdjustmentWndEMF : public PopupWinInPanelEMF {
 public:
  void Build(InterfaceWindow* window, AdjustmentVariant variant);
  // The panel's state the window's rules follow, taken before it opens:
  // advanced settings on, the product type (-1: none).
  void SetPanelState(bool advanced, int productType);
  // The defaults, then the CMYK "None" rule again.
  void RestoreDefaults() override;

  PluginTypeListCtrlEMF* ProductTypes() const { return productTypes_; }
  // Summary lines; the target paper line only with `advanced`.
  void AddSummary(api::SummaryInfo& summary, bool advanced);

 protected:
  // CMYK "None", advanced settings off and product type Type02.
  void ApplyWindowRules() override;

 private:
  // The CMYK correction "None" disables the target paper list and title.
  void ApplyCmykNone();

  PPDPopupControlEMF* cmyk_ = nullptr;
  PPDPopupControlEMF* targetPaper_ = nullptr;
  PluginTypeListCtrlEMF* productTypes_ = nullptr;
  std::vector<PPDPopupControlEMF*> lists_;
  CountedRule* cmykNone_ = nullptr;
  CountedRule* advancedOff_ = nullptr;
  CountedRule* type02_ = nullptr;
  bool advanced_ = false;
  int productType_ = -1;
};

}  // namespace kq::pde::imagepde
