/*
 * Parses and formats the numbers typed into the editor's fields, and keeps each NumberGroup's
 * slider, arrows and text field showing one value. A slider or arrows change goes through Show to
 * every widget of the group. A field edit reaches the slider and arrows only when it parses within
 * the arrows' range. The arrows hold the group's value and its range.
 */
#include "editor_controls.h"

namespace kq::pde::watermarkpde {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of `text` as a number; nothing for an empty text, another
// character or more than six digits (every field's range is far smaller).
std::optional<int> Number(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Reads the widget of a stepper into its control, so that its next change
// is told from this value.
void Sync(ReactingStepper* stepper, int value) {
  if (stepper == nullptr || stepper->GetControlPtr() == nullptr) return;
  stepper->GetControlPtr()->SetIntValue(value);
  stepper->GetValueFromUI();
}

}  // namespace

// `maxDigits` narrows Number's own six-digit limit; it cannot widen it.
std::optional<int> ParseDigits(std::string_view text, size_t maxDigits) {
  if (text.size() > maxDigits) return std::nullopt;
  return Number(text);
}

// Tenths of an inch: "-1.5" gives whole 1 and tenth 5, so 15, returned as -15. "2" gives 20; ".5"
// fails on the empty whole part.
std::optional<int> ParseInchTenths(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t dot = text.find('.');
  std::optional<int> whole = Number(text.substr(0, dot));
  int tenth = 0;
  if (dot != std::string_view::npos) {
    const std::string_view fraction = text.substr(dot + 1);
    // Exactly one digit must follow the dot, so "2." and "2.50" fail.
    if (fraction.size() != 1 || !IsDigit(fraction[0])) return std::nullopt;
    tenth = fraction[0] - '0';
  }
  if (!whole) return std::nullopt;
  const int value = *whole * 10 + tenth;
  // "-0" and "-0.0" fail rather than give zero.
  if (negative && value == 0) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int> ParseMillimetres(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::optional<int> value = Number(text);
  if (!value) return std::nullopt;
  // Unlike the inch parser, "-0" is accepted here and gives 0.
  return negative ? -*value : *value;
}

// The inverse of ParseInchTenths for one decimal: -15 gives "-1.5", 7 gives "0.7".
std::string TenthsText(int tenths) {
  const int magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  text += '.';
  text += std::to_string(magnitude % 10);
  return text;
}

NumberGroup::NumberGroup(ReactingStepper* slider, ReactingStepper* arrows, ReactingField* field, Parse parse,
                         Format format)
    : slider_(slider), arrows_(arrows), field_(field), parse_(parse), format_(format) {
  // Each callback reads its own widget's new value and shows it in the whole group, including the
  // widget itself.
  auto fromWidget = [this](ReactingStepper* source) {
    return [this, source] {
      if (source->GetControlPtr() != nullptr) Show(source->GetControlPtr()->IntValue());
    };
  };
  if (slider_ != nullptr) slider_->onChange = fromWidget(slider_);
  if (arrows_ != nullptr) arrows_->onChange = fromWidget(arrows_);
  if (field_ != nullptr) {
    // The field's text is never rewritten here, so a partly typed or out-of-range entry stays as
    // the user left it.
    field_->onChange = [this] {
      if (const std::optional<int> v = FieldValue()) {
        Sync(slider_, *v);
        Sync(arrows_, *v);
      }
    };
  }
}

void NumberGroup::Show(int value) {
  Sync(slider_, value);
  Sync(arrows_, value);
  if (field_ != nullptr && field_->GetControlPtr() != nullptr) {
    field_->GetControlPtr()->SetStringValue(format_(value));
    field_->GetValueFromUI();
  }
}

int NumberGroup::Value() const {
  // A group without arrows has neither a value nor a range, so this reads 0.
  return arrows_ != nullptr && arrows_->GetControlPtr() != nullptr ? arrows_->GetControlPtr()->IntValue() : 0;
}

std::optional<int> NumberGroup::FieldValue() const {
  if (field_ == nullptr || field_->GetControlPtr() == nullptr) return std::nullopt;
  const std::optional<int> v = parse_(field_->GetControlPtr()->StringValue());
  if (!v || *v < Minimum() || *v > Maximum()) return std::nullopt;
  return v;
}

int NumberGroup::Minimum() const {
  return arrows_ != nullptr && arrows_->GetControlPtr() != nullptr ? arrows_->GetControlPtr()->MinValue() : 0;
}

int NumberGroup::Maximum() const {
  return arrows_ != nullptr && arrows_->GetControlPtr() != nullptr ? arrows_->GetControlPtr()->MaxValue() : 0;
}

// The field has no range of its own; FieldValue checks it against the arrows' range set here.
void NumberGroup::SetRange(int minimum, int maximum) {
  if (slider_ != nullptr) slider_->SetRange(minimum, maximum);
  if (arrows_ != nullptr) arrows_->SetRange(minimum, maximum);
}

}  // namespace kq::pde::watermarkpde
