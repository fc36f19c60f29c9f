// The colour balance window: the adjust check box, the target colour, the
// twelve density steppers with their number fields, and the preview.
#pragma once
#include <array>

#include "density_controls.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/panels/popup_window.h"
#include "pde/framework/ppdcontrols/ppd_check_box.h"

namespace kq::pde::imagepde {

class ColorBalanceWndEMF : public PopupWinInPanelEMF {
 public:
  // Creates the window's controls in `window`.
  void Build(InterfaceWindow* window);

  // The committed adjust check box is on.
  bool AdjustOn() const;
  // The target colour shown (0 black ... 3 yellow).
  int TargetColor() const;
  // Summary lines: black densities while adjusting; the others also only
  // while `colorAvailable`.
  void AddSummary(api::SummaryInfo& summary, bool colorAvailable);
  // Every density stepper (for hiding the ones the PPD lacks).
  const std::array<std::array<DensityStepper*, 4>, 3>& Steppers() const { return steppers_; }
  PPDCheckBoxEMF* AdjustCheck() const { return adjust_; }

 private:
  PPDCheckBoxEMF* adjust_ = nullptr;
  PopupControlEMF* target_ = nullptr;
  std::array<std::array<DensityStepper*, 4>, 3> steppers_{};
};

}  // namespace kq::pde::imagepde
