/*
 * Parses, formats and checks the fixed-point numbers of the setting windows, and keeps each field,
 * its stepper and the other unit's stepper in step. A typed text is parsed into stepper units and
 * pushed to the stepper. A stepper change clamps the value, rewrites its field and converts once
 * into the other unit with follow off, so the update stops there. Field checks run before a
 * stepper or unit radio takes a new value, and a failing field puts that control back.
 */
#include "number_pair.h"

#include <cstdlib>

#include "pde/framework/controls/message_alert.h"

namespace kq::pde::featurespde {
namespace {

// Only 1 and 2 digits scale; any other count is treated as whole numbers.
int Power10(int decimals) { return decimals == 2 ? 100 : decimals == 1 ? 10 : 1; }

}  // namespace

// With one decimal, "12.7" gives 127 and "12" gives 120, while "12.70", ".5" and "12." give
// nothing; with two decimals, "0.5" gives 50.
std::optional<int32_t> ParseNumber(std::string_view text, const NumberUnit& unit) {
  std::string_view t = text;
  bool negative = false;
  if (!t.empty() && t.front() == '-') {
    negative = true;
    t.remove_prefix(1);
  }
  // An empty text counts as zero only for whole-number units whose range includes zero; a lone "-"
  // fails at the next test.
  if (unit.decimals == 0 && t.empty() && !negative) return unit.minimum <= 0 && 0 <= unit.maximum ? std::optional(0) : std::nullopt;
  if (t.empty() || t.front() == '.' || t.back() == '.') return std::nullopt;
  const size_t point = t.find('.');
  if (point != std::string_view::npos && (unit.decimals == 0 || t.find('.', point + 1) != std::string_view::npos))
    return std::nullopt;
  const std::string_view whole = t.substr(0, point);
  const std::string_view frac = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
  // At most six whole digits are taken, so the 64-bit value below stays far from overflow before
  // the range test.
  if (static_cast<int>(frac.size()) > unit.decimals || whole.size() > 6) return std::nullopt;
  // A one-decimal unit takes either no point or exactly one digit after it.
  if (unit.decimals == 1 && point != std::string_view::npos && frac.size() != 1) return std::nullopt;
  int64_t v = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  int64_t f = 0;
  for (char c : frac) {
    if (c < '0' || c > '9') return std::nullopt;
    f = f * 10 + (c - '0');
  }
  // Pads missing fraction digits: "0.5" with two decimals has f 5, padded to 50.
  for (size_t i = frac.size(); i < static_cast<size_t>(unit.decimals); ++i) f *= 10;
  int64_t value = v * Power10(unit.decimals) + f;
  if (negative) value = -value;
  if (value < unit.minimum || value > unit.maximum) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Example: -10 with one decimal gives "-1.0", 5 with two gives "0.05", 127 with zero gives "127".
std::string FormatNumber(int32_t value, int decimals) {
  const int p = Power10(decimals);
  const int32_t a = std::abs(value);
  std::string text = value < 0 ? "-" : "";
  text += std::to_string(a / p);
  if (decimals > 0) {
    std::string frac = std::to_string(a % p);
    while (static_cast<int>(frac.size()) < decimals) frac.insert(0, "0");
    text += "." + frac;
  }
  return text;
}

// A field counts only while its control exists, is enabled and shown, and no constraint or hide is
// in force on it.
bool NumberFieldEMF::TakesPart() const {
  return ControlPtr != nullptr && ControlPtr->IsEnabled() && !ControlPtr->IsHidden() && ctrlConstrainCount < 1 &&
         ctrlHideCount < 1;
}

std::optional<int32_t> NumberFieldEMF::ShownValue() const {
  if (ControlPtr == nullptr) return std::nullopt;
  const std::string text = ControlPtr->StringValue();
  std::optional<int32_t> v = ParseNumber(text, unit_);
  // A parsed value that extraCheck refuses counts as no value.
  if (v && extraCheck && !extraCheck(*v)) return std::nullopt;
  return v;
}

// A field without a control always passes; otherwise the text length must lie within the init
// data's bounds before the number is parsed.
bool NumberFieldEMF::Valid() const {
  if (ControlPtr == nullptr) return true;
  const std::string text = ControlPtr->StringValue();
  const uint32_t width = static_cast<uint32_t>(text.size());
  if (ini_ && (width < ini_->minLength || width > ini_->maxLength)) return false;
  return ShownValue().has_value();
}

bool NumberFieldEMF::UIEventHandler() {
  GetValueFromUI();
  // follow is true, so the other unit's pair takes the converted value as well.
  if (const std::optional<int32_t> v = ShownValue(); v && stepper_ != nullptr) stepper_->Show(*v, true);
  return TextEditCtrlEMF::UIEventHandler();
}

bool NumberFieldEMF::InvalidateData() {
  // The alert prefers the message callback, whose marks are filled at this moment, over the
  // filter's fixed key; with neither, the field still fails and takes the focus without an alert.
  if (!TakesPart() || Valid()) return true;
  static constexpr const char* kOk[] = {"Alert OK Btn"};
  if (message) {
    const Message m = message();
    ShowMessageAlert(ctrlParentPanelPtr, m.key, m.args, kOk);
  } else if (filter_ && filter_->messageKey != nullptr) {
    ShowMessageAlert(ctrlParentPanelPtr, filter_->messageKey, {}, kOk);
  }
  if (ControlPtr != nullptr) ControlPtr->TakeFocus();
  return false;
}

bool NumberFieldEMF::InvalidateDataAndReturnError() {
  // Unlike InvalidateData, an empty text passes here and no alert is shown; only the result
  // reports the error.
  if (!TakesPart() || ControlPtr == nullptr || ControlPtr->StringValue().empty()) return true;
  return Valid();
}

void NumberFieldEMF::ShowValue(int32_t value) {
  if (ControlPtr == nullptr) return;
  ControlPtr->SetStringValue(FormatNumber(value, unit_.decimals));
  // Reads the new text back so the control's stored value matches what is shown.
  GetValueFromUI();
}

// Updates the init data too, since Minimum and Maximum read from it.
void NumberStepperEMF::SetLimits(int32_t minimum, int32_t maximum) {
  if (ini_) {
    ini_->minimum = minimum;
    ini_->maximum = maximum;
  }
  SetRange(minimum, maximum);
}

// The other stepper gets follow false, so the conversion does not bounce back.
void NumberStepperEMF::Show(int32_t value, bool follow) {
  if (value < Minimum()) value = Minimum();
  if (value > Maximum()) value = Maximum();
  if (ControlPtr != nullptr) ControlPtr->SetIntValue(value);
  GetValueFromUI();
  lastValue_ = value;
  if (field_ != nullptr) field_->ShowValue(value);
  if (follow && other_ != nullptr && convert_) other_->Show(convert_(value), false);
}

bool NumberStepperEMF::UIEventHandler() {
  // Falls back to the last shown value when there is no control.
  const int32_t w = ControlPtr != nullptr ? ControlPtr->IntValue() : lastValue_;
  // The field's text is checked first; if it fails, the arrow's change is undone.
  if (field_ != nullptr && !field_->InvalidateData()) {
    if (ControlPtr != nullptr) ControlPtr->SetIntValue(lastValue_);
    return true;
  }
  // An unchanged value also counts as a rejected step and beeps.
  if (w >= Minimum() && w <= Maximum() && w != lastValue_) {
    Show(w, true);
  } else {
    if (ControlPtr != nullptr) ControlPtr->SetIntValue(lastValue_);
    if (Services().alerts != nullptr) Services().alerts->Beep();
  }
  return true;
}

bool NumberStepperEMF::SetControlValueToUI() {
  if (!LittleArrayEMF::SetControlValueToUI()) return false;
  if (field_ != nullptr) field_->ShowValue(DataValue());
  return true;
}

void NumberStepperEMF::SetDefaultValueToUI() {
  LittleArrayEMF::SetDefaultValueToUI();
  if (ini_) Show(ini_->defaultValue, false);
}

bool NumberStepperEMF::GetValueToPreset() {
  if (!LittleArrayEMF::GetValueToPreset()) return false;
  // Reverse of ConvertToTickectData: with factor 10, a ticket value of 1270 is held as 127.
  if (writeFactor_ > 1) SetDataValue(DataValue() / writeFactor_);
  lastValue_ = DataValue();
  return true;
}

bool NumberStepperEMF::ConvertToTickectData(std::string* text) const {
  // Factor 0 means the base class writes; factor 1 writes the value unchanged.
  if (writeFactor_ == 0) return LittleArrayEMF::ConvertToTickectData(text);
  if (text == nullptr || !HasBlocks()) return false;
  *text = std::to_string(static_cast<int64_t>(DataValue()) * writeFactor_);
  return true;
}

bool UnitRadioEMF::UIEventHandler() {
  const int32_t now = ControlPtr != nullptr ? ControlPtr->IntValue() : 0;
  // The left field is checked only when the click changes the radio's value.
  if (now != UiValue() && left_ != nullptr && !left_->InvalidateData()) {
    if (ControlPtr != nullptr) ControlPtr->SetIntValue(UiValue());
    return true;
  }
  RadioButtonEMF::UIEventHandler();
  if (onSwitch) onSwitch();
  return true;
}

}  // namespace kq::pde::featurespde
