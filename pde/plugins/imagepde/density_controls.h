// The colour balance window's density controls: a stepper over a density
// option (-3 to +3, first choice +3) that shows its value in a number field,
// and the number field, which takes only the texts a value can be typed with.
#pragma once
#include <string>
#include <string_view>

#include "pde/framework/ppdcontrols/ppd_numeric.h"

namespace kq::pde::imagepde {

// True for "", "-", "0", "1", "2", "3", "-1", "-2", "-3".
bool IsDensityKeystrokeText(std::string_view text);
// The value of a complete density text ("-3" to "3"), false otherwise.
bool ParseDensityText(std::string_view text, int* value);

// A PPD stepper whose value its number field shows.
class DensityStepper : public PPDLittleArrayControlEMF {
 public:
  void SetField(api::Widget* field) { field_ = field; }
  bool SetControlValueToUI() override;
  void SetDefaultValueToUI() override;
  void RequestControlAction() override;
  // Shows the stepper's value in the field ("%d").
  void ShowInField();

 private:
  api::Widget* field_ = nullptr;
};

class DensityFormatter : public api::Formatter {
 public:
  bool IsPartialStringValid(std::string_view text) override { return IsDensityKeystrokeText(text); }
};

class DensityField : public BaseControlEMF {
 public:
  void CreateControl(api::Widget* widget, DensityStepper* stepper, const char* messageKey);
  // A complete value moves the stepper (marking its choice).
  bool UIEventHandler() override;
  void RequestControlAction() override { UIEventHandler(); }
  // An incomplete text ("", "-") shows the error alert and fails.
  bool InvalidateData() override;
  api::ControlView View() const override;

 private:
  DensityStepper* stepper_ = nullptr;
  const char* messageKey_ = nullptr;
  DensityFormatter formatter_;
};

}  // namespace kq::pde::imagepde
