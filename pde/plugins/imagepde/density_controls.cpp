/*
 * Implements the density text checks and the stepper–field pair of the colour balance window.
 * DensityField::CreateControl links the two: it installs a formatter that admits only the texts in
 * kKeystrokeTexts and passes the widget to the stepper through SetField. After each base update,
 * the stepper writes its value into the field. A complete typed value sets the stepper's integer
 * and runs its control action, which writes the field again. InvalidateData keeps an incomplete
 * text from passing by showing an alert and returning focus to the field.
 */
#include "density_controls.h"

#include <array>

#include "pde/framework/util/localize.h"

namespace kq::pde::imagepde {
namespace {

// Every text the field can hold while a value is being typed, including the empty and lone minus
// prefixes.
constexpr std::array<std::string_view, 9> kKeystrokeTexts = {"", "-", "0", "1", "2", "3", "-1", "-2", "-3"};
// Each value's text, from -3 to +3.
constexpr std::array<std::string_view, 7> kValueTexts = {"-3", "-2", "-1", "0", "1", "2", "3"};

}  // namespace

bool IsDensityKeystrokeText(std::string_view text) {
  for (std::string_view t : kKeystrokeTexts) {
    if (t == text) return true;
  }
  return false;
}

bool ParseDensityText(std::string_view text, int* value) {
  for (size_t i = 0; i < kValueTexts.size(); ++i) {
    if (kValueTexts[i] != text) continue;
    *value = static_cast<int>(i) - 3;
    return true;
  }
  return false;
}

bool DensityStepper::SetControlValueToUI() {
  // The base call comes first, so ShowInField reads the value just written.
  const bool shown = PPDLittleArrayControlEMF::SetControlValueToUI();
  ShowInField();
  return shown;
}

void DensityStepper::SetDefaultValueToUI() {
  PPDLittleArrayControlEMF::SetDefaultValueToUI();
  // The value is read back from the UI after the default is written there, and only then is it
  // mirrored into the field.
  GetValueFromUI();
  ShowInField();
}

void DensityStepper::RequestControlAction() {
  PPDLittleArrayControlEMF::RequestControlAction();
  ShowInField();
}

void DensityStepper::ShowInField() {
  // std::to_string gives texts such as "-2", which ParseDensityText accepts. Until SetField is
  // called there is no field, and nothing is written.
  if (field_ != nullptr) field_->SetStringValue(std::to_string(ShownValue()));
}

void DensityField::CreateControl(api::Widget* widget, DensityStepper* stepper, const char* messageKey) {
  BaseControlEMF::CreateControl(widget);
  stepper_ = stepper;
  messageKey_ = messageKey;
  // formatter_ is a member, so the pointer handed to the widget lasts as long as this control.
  if (widget != nullptr) widget->SetFormatter(&formatter_);
  if (stepper_ != nullptr) stepper_->SetField(widget);
}

bool DensityField::UIEventHandler() {
  int value = 0;
  // A missing widget, a missing stepper or an incomplete text leaves the stepper alone. The
  // handler reports true either way.
  if (ControlPtr == nullptr || stepper_ == nullptr || !ParseDensityText(ControlPtr->StringValue(), &value)) return true;
  api::Widget* stepper = stepper_->GetControlPtr();
  // An unchanged value skips the control action, which would only rewrite the same text.
  if (stepper == nullptr || stepper->IntValue() == value) return true;
  stepper->SetIntValue(value);
  stepper_->RequestControlAction();
  return true;
}

bool DensityField::InvalidateData() {
  int value = 0;
  // A hidden field, or one holding a complete value, passes.
  if (ControlPtr == nullptr || ControlPtr->IsHidden() || ParseDensityText(ControlPtr->StringValue(), &value))
    return true;
  // Without a message key, the alert body falls back to kNoTranslation.
  const std::optional<std::string> message = messageKey_ != nullptr ? Translate(messageKey_) : std::nullopt;
  const std::optional<std::string> ok = Translate("Alert OK Btn");
  if (Alerts* alerts = Services().alerts)
    alerts->ShowAlert("", message.value_or(kNoTranslation), ok.value_or("OK"), messageKey_ != nullptr ? messageKey_ : "");
  ControlPtr->TakeFocus();
  // Focus returns to the field and false is reported, so the incomplete text is not accepted.
  return false;
}

api::ControlView DensityField::View() const {
  api::ControlView v = BaseControlEMF::View();
  // Two characters fit the widest text, "-3".
  v.maxWidth = 2;
  return v;
}

}  // namespace kq::pde::imagepde
