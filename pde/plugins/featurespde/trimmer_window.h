// The trimming windows: fore-edge trimming of a folded booklet (finished
// width) and three-edge trimming (finished height, width, and a shift of
// the cut between top and bottom). The limits follow the paper each time a
// window opens; the fields show finished sizes, the job gets trim amounts
// and finished sizes.
#pragma once
#include <cups/ppd.h>

#include <optional>

#include "feature_windows.h"

namespace kq::pde::featurespde {

class PrintFeaturesPDEkvq27;

// Long and short side of the paper the trimmer cuts (points).
struct TrimPaper {
  double longSide = 0;
  double shortSide = 0;
};
// The paper of the job: the booklet size, else the page size, with the
// booklet adjustment tables; nothing without a usable page size.
std::optional<TrimPaper> GetTrimmerPaperSize(ppd_file_t* ppd);

// Limits and bases of one paper, in tenths of a millimetre and hundredths
// of an inch.
struct TrimLimits {
  int32_t widthMin[2], widthMax[2];    // [mm, inch]
  int32_t heightMin[2], heightMax[2];
  int32_t widthBase[2], heightBase[2];  // finished size of no trim
  int32_t shortSide[2];
};
TrimLimits ComputeTrimLimits(const TrimPaper& paper);

class TrimStepperEMF;

class TrimmerWndEMF : public SettingWndEMF {
 public:
  void Build(InterfaceWindow* window, bool topLower, PrintFeaturesPDEkvq27* panel);
  // Finds the paper, sets the limits and range labels, then opens.
  int Run();
  // The limits first, then the committed values.
  void SetCurrentValueToUI() override;
  void AddSummary(api::SummaryInfo& summary) override;
  bool TopLower() const { return topLower_; }
  // The panel's trimming list value (2 without a list).
  int TrimmerListValue() const;
  const TrimLimits& Limits() const { return limits_; }
  // Re-reads the paper (before writing).
  void RefreshPaper();

 private:
  enum Quantity { kHeight = 0, kWidth = 1, kAdjust = 2 };
  // Finds the paper and sets the limits, ranges and range labels.
  void PrepareLimits();
  void AddQuantity(InterfaceWindow* window, Quantity q, int base);
  bool HeightRule(int unit, int32_t height, int* reason) const;
  PrintFeaturesPDEkvq27* panel_ = nullptr;
  bool topLower_ = false;
  TrimLimits limits_{};
  // Per quantity and unit (0 mm, 1 inch).
  TrimStepperEMF* steppers_[3][2] = {};
  StaticTextEditControlEMF* rangeLabels_[3][2] = {};
  const char* rangeKeys_[3][2] = {};
};

}  // namespace kq::pde::featurespde
