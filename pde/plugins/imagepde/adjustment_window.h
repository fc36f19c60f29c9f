// The image adjustment window: detailed RGB and CMYK colour correction and,
// in its variants, a check box for black overprint or for invalidating the
// colour profile.
#pragma once
#include <string>
#include <vector>

#include "image_lists.h"
#include "pde/framework/panels/popup_window.h"
#include "pde/framework/ppdcontrols/ppd_check_box.h"
#include "saved_marks.h"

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
  // Keeps the PPD marks, applies the panel's rules (advanced settings,
  // product type) and runs the window modally; the code it ended with.
  int Activate(bool advanced, int productType);
  static std::vector<std::string> Keywords();

  RgbCorrectionList* RgbList() const { return rgb_; }
  ImagePPDList* CmykList() const { return cmyk_; }
  // The PPD lists of the window (for hiding the ones the PPD lacks).
  const std::vector<std::pair<ImagePPDList*, int>>& Lists() const { return lists_; }
  ProductTypeList* ProductTypes() const { return productTypes_; }
  // Summary lines; the target paper line only with `advanced`.
  void AddSummary(api::SummaryInfo& summary, bool advanced);

 private:
  void Ok();
  void Cancel();
  void Restore();
  void Help();
  // The CMYK correction "None" disables the target paper list and title.
  void ApplyCmykNone();
  // Counted disable or hide of `ids`, applied once while `on`.
  void Toggle(bool on, bool& applied, ControlIdList ids, bool hide);

  RgbCorrectionList* rgb_ = nullptr;
  ImagePPDList* cmyk_ = nullptr;
  ImagePPDList* targetPaper_ = nullptr;
  ProductTypeList* productTypes_ = nullptr;
  std::vector<std::pair<ImagePPDList*, int>> lists_;  // list and its title tag
  SavedMarks marks_;
  bool cmykNoneApplied_ = false;
  bool advancedOffApplied_ = false;
  bool type02Applied_ = false;
};

}  // namespace kq::pde::imagepde
