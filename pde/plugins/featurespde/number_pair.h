// The number pair of the setting windows: a text field and a stepper that
// show one value, kept in the stepper's unit (tenths of a millimetre,
// hundredths of an inch, whole numbers). In two-unit windows the pair of
// the other unit follows by conversion, and two radios choose the unit
// shown.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/little_array.h"
#include "pde/framework/controls/text_edit.h"

namespace kq::pde::featurespde {

class NumberStepperEMF;

// How a unit's value is read and written: digits after the point (0 whole
// numbers, 1 tenths, 2 hundredths) and its range in stepper units.
struct NumberUnit {
  int decimals = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
};

// The stepper-unit value of `text`, when it is a number of the unit's form
// within its range.
std::optional<int32_t> ParseNumber(std::string_view text, const NumberUnit& unit);
// The text of `value` in the unit's form ("12.7", "0.50", "25", "-1.0").
std::string FormatNumber(int32_t value, int decimals);

class NumberFieldEMF : public TextEditCtrlEMF {
 public:
  void SetUnit(const NumberUnit& unit) { unit_ = unit; }
  const NumberUnit& Unit() const { return unit_; }
  void SetStepper(NumberStepperEMF* stepper) { stepper_ = stepper; }
  NumberStepperEMF* Stepper() const { return stepper_; }
  // The message an invalid text shows and the texts put into its marks
  // ("[1]", "[2]"), made when it shows; without it the filter's message.
  struct Message {
    const char* key;
    std::vector<std::string> args;
  };
  std::function<Message()> message;
  // An extra check of a parsed value (true: valid).
  std::function<bool(int32_t)> extraCheck;
  // A typed text that passes the check moves the stepper (and, through it,
  // the other unit).
  bool UIEventHandler() override;
  // Valid while hidden or disabled; otherwise the width and the number
  // check; an invalid field shows its message and takes the focus.
  bool InvalidateData() override;
  bool InvalidateDataAndReturnError() override;
  // Shows `value` in the field's form.
  void ShowValue(int32_t value);
  // The shown value, when valid.
  std::optional<int32_t> ShownValue() const;

 private:
  bool TakesPart() const;
  bool Valid() const;
  NumberUnit unit_;
  NumberStepperEMF* stepper_ = nullptr;
};

class NumberStepperEMF : public LittleArrayEMF {
 public:
  void SetField(NumberFieldEMF* field) { field_ = field; }
  NumberFieldEMF* Field() const { return field_; }
  // The other unit's stepper and the conversion of this unit's value into
  // its unit.
  void SetOther(NumberStepperEMF* other, std::function<int32_t(int32_t)> convert) {
    other_ = other;
    convert_ = std::move(convert);
  }
  // The written value is the value times `factor`, without range test
  // (tab and booklet millimetres).
  void SetWriteFactor(int factor) { writeFactor_ = factor; }
  // Arrows: the field must pass; a value in range becomes the shown value
  // and moves the field and the other unit; otherwise the beep.
  bool UIEventHandler() override;
  bool SetControlValueToUI() override;
  void SetDefaultValueToUI() override;
  bool GetValueToPreset() override;
  bool ConvertToTickectData(std::string* text) const override;
  // Shows `value` (limited to the range) with the field, and passes it on
  // to the other unit when `follow`.
  void Show(int32_t value, bool follow);
  int32_t Minimum() const { return ini_ ? ini_->minimum : 0; }
  int32_t Maximum() const { return ini_ ? ini_->maximum : 0; }
  void SetLimits(int32_t minimum, int32_t maximum);

 private:
  NumberFieldEMF* field_ = nullptr;
  NumberStepperEMF* other_ = nullptr;
  std::function<int32_t(int32_t)> convert_;
  int writeFactor_ = 0;
};

// A unit radio: before it switches, the field of the unit it leaves must
// pass; a failing field puts the radio back.
class UnitRadioEMF : public RadioButtonEMF {
 public:
  void SetLeftField(NumberFieldEMF* field) { left_ = field; }
  // Runs after the radio switched.
  std::function<void()> onSwitch;
  bool UIEventHandler() override;

 private:
  NumberFieldEMF* left_ = nullptr;
};

}  // namespace kq::pde::featurespde
