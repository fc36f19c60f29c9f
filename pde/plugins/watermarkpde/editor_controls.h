// The editor's controls beyond the framework's: controls that tell the
// editor when the user changed them, the number texts of its fields, and
// the slider, field and arrows that show one number together.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "pde/framework/controls/little_array.h"
#include "pde/framework/controls/text_edit.h"

namespace kq::pde::watermarkpde {

// A framework control that runs `onChange` after its own reaction to a
// user's change.
template <typename Base>
class Reacting : public Base {
 public:
  std::function<void()> onChange;
  void RequestControlAction() override {
    Base::RequestControlAction();
    if (onChange) onChange();
  }
};

using ReactingStepper = Reacting<LittleArrayEMF>;  // sliders and arrows
using ReactingField = Reacting<TextEditCtrlEMF>;

// A whole number of 1 to `maxDigits` digits.
std::optional<int> ParseDigits(std::string_view text, size_t maxDigits);
// An offset in tenths of an inch typed in inches: an optional "-" at the
// start, digits, and at most one "." followed by one digit ("-1.5" is -15,
// "2" is 20); "-0" and "-0.0" are refused.
std::optional<int> ParseInchTenths(std::string_view text);
// An offset in millimetres: an optional "-" at the start and digits.
std::optional<int> ParseMillimetres(std::string_view text);
// Tenths of an inch in inches with one decimal ("%d.%d"): -15 is "-1.5".
std::string TenthsText(int tenths);

// One number shown three ways: a slider (optional), arrows and a text
// field. Moving one moves the others; the field moves them only when it
// holds a value within the range.
class NumberGroup {
 public:
  using Parse = std::optional<int> (*)(std::string_view);
  using Format = std::string (*)(int);

  NumberGroup(ReactingStepper* slider, ReactingStepper* arrows, ReactingField* field, Parse parse, Format format);

  // Shows `value` in all three.
  void Show(int value);
  // The arrows' value.
  int Value() const;
  // The value the field holds, when it is one within the range.
  std::optional<int> FieldValue() const;
  int Minimum() const;
  int Maximum() const;
  // Sets the range of the slider and the arrows.
  void SetRange(int minimum, int maximum);
  ReactingField* Field() const { return field_; }

 private:
  ReactingStepper* slider_;
  ReactingStepper* arrows_;
  ReactingField* field_;
  Parse parse_;
  Format format_;
};

}  // namespace kq::pde::watermarkpde
