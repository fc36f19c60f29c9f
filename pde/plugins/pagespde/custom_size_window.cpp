/*
 * Edits a custom sheet's width and length. Each of the four fields holds an integer in tenths of a
 * millimetre or hundredths of an inch, with a text field and a stepper. Typed text that parses
 * updates the stepper and the other unit's field through Follow. Stepper changes rewrite the text
 * through ShowField, which follows only for millimetre fields. Radio buttons pick the unit through
 * ChooseUnit, which refuses to leave a unit with an invalid field, and ApplyUnit hides the other
 * unit's controls. OnOK converts inch values into the millimetre fields and stores the millimetre
 * texts in the paper selection.
 */
#include "custom_size_window.h"

#include <algorithm>
#include <cmath>

#include "pages_panel.h"
#include "pages_tags.h"
#include "pde/framework/util/units.h"

namespace kq::pde::pagespde {
namespace {

// Allows digits and the point only; Parse still checks the form of the text.
constexpr InputFilterData kNumberChars = {2, {{'0', '9'}, {'.', '.'}}};
const TextEditIniData kMmIni = {"", "", 0, 6};
const TextEditIniData kInIni = {"", "", 0, 5};
const TextEditFilterData kNumberFilter = {{}, kNumberChars, nullptr};

// The controls each hide rule hides together: the text and stepper of both extents.
constexpr int32_t kMmFields[] = {kCustomMmWidth, kCustomMmWidthStepper, kCustomMmLength, kCustomMmLengthStepper};
constexpr int32_t kInFields[] = {kCustomInWidth, kCustomInWidthStepper, kCustomInLength, kCustomInLengthStepper};

const WindowButtonsData kCustomButtons = {{kCustomOK, "Special Pages OK Btn"},
                                          {kCustomCancel, "Special Pages CANCEL Btn"},
                                          {kCustomRestore, "Special Pages RESTORE Btn"},
                                          {kCustomHelp, "Help Btn"},
                                          nullptr,
                                          "Help Viewer Title for Special Pages"};

// The conversions in single precision, as the design holds them.
constexpr float kCmPerInch = 2.54f;
// Tenths of a millimetre divided by kCmPerInch give hundredths of an inch. For example, 2100
// (210.0 mm) / 2.54 ≈ 826.8, which rounds to 827 (8.27 in).
constexpr float kMmPerInch = 25.4f;

}  // namespace

std::optional<int> SPCustomSizeWndEMF::Parse(const Dimension& d, std::string_view text) {
  // A point may not lead or end the text, so "210." and ".5" both fail.
  if (text.empty() || text.front() == '.' || text.back() == '.') return std::nullopt;
  const size_t point = text.find('.');
  // At most one point is allowed, followed by exactly the field's number of decimals. "210.0"
  // passes for millimetres but "210.00" fails, and "8.3" fails for inches.
  if (point != std::string_view::npos &&
      (text.find('.', point + 1) != std::string_view::npos || text.size() - point - 1 != static_cast<size_t>(d.decimals)))
    return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    // Digits are collected without the point, so "8.27" accumulates to 827.
    if (c == '.') continue;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // The cap keeps the value well inside int range and far above every field's maximum.
    if (value > 1000000) return std::nullopt;
  }
  // A whole number gets its missing decimals: "210" in millimetres becomes 2100, and "8" in inches
  // becomes 800.
  if (point == std::string_view::npos) value *= d.decimals == 1 ? 10 : 100;
  // Out-of-range values fail. For example, "50.0" gives 500, which is below the millimetre width
  // minimum of 1000.
  if (value < d.minimum || value > d.maximum) return std::nullopt;
  return static_cast<int>(value);
}

std::string SPCustomSizeWndEMF::Format(const Dimension& d, int value) {
  // 2100 gives "210.0". The inch branch pads the hundredths, so 827 gives "8.27" and 805 gives
  // "8.05".
  if (d.decimals == 1) return std::to_string(value / 10) + "." + std::to_string(value % 10);
  return std::to_string(value / 100) + "." + std::to_string(value / 10 % 10) + std::to_string(value % 10);
}

void SPCustomSizeWndEMF::Build(InterfaceWindow* window) {
  PopupWinInPanel(window, "Custom Size Windows");
  if (window == nullptr) return;
  // Indexed by Field. Ranges are 100.0–330.0 mm by 148.0–488.0 mm, and 3.94–12.99 in by 5.83–19.21
  // in. Defaults are 210.0 by 297.0 mm and 8.27 by 11.69 in.
  fields_ = {Dimension{1000, 3300, 2100, 1, "Message22_Millimeters_Width"},
             Dimension{1480, 4880, 2970, 1, "Message22_Millimeters_Length"},
             Dimension{394, 1299, 827, 2, "Message22_Inchs_Width"},
             Dimension{583, 1921, 1169, 2, "Message22_Inchs_Length"}};
  // Text and stepper tags of each field, with rows in fields_ order.
  constexpr int kTags[4][2] = {{kCustomMmWidth, kCustomMmWidthStepper},
                               {kCustomMmLength, kCustomMmLengthStepper},
                               {kCustomInWidth, kCustomInWidthStepper},
                               {kCustomInLength, kCustomInLengthStepper}};
  auto radio = [&](int tag) {
    auto r = std::make_unique<SPRadioCtrlEMF>();
    r->CreateControl(window->ViewWithTag(tag));
    SPRadioCtrlEMF* raw = r.get();
    // Ownership passes to the window's control list; the raw pointer is returned for the caller to
    // keep.
    RunTimeAddNewControl(std::move(r));
    return raw;
  };
  mm_ = radio(kCustomMillimetres);
  inch_ = radio(kCustomInches);
  // Both radios call ChooseUnit with the unit their click asks for: mm_ being on means
  // millimetres.
  mm_->onChange = [this] { ChooseUnit(!mm_->On()); };
  inch_->onChange = [this] { ChooseUnit(inch_->On()); };
  for (int f = 0; f < 4; ++f) {
    Dimension& d = fields_[static_cast<size_t>(f)];
    d.text = AddText(window, kTags[f][0], d.decimals == 1 ? &kMmIni : &kInIni, &kNumberFilter);
    d.text->onChange = [this, f] {
      Dimension& field = fields_[static_cast<size_t>(f)];
      // Invalid text changes nothing else; Validate reports it on a unit switch or at OK.
      if (const std::optional<int> v = Parse(field, field.text->Shown())) {
        field.stepper->GetControlPtr()->SetIntValue(*v);
        Follow(f, *v);
      }
    };
    const LittleArrayIniData ini = {0, d.initial, d.initial, d.minimum, d.maximum, 1};
    auto stepper = std::make_unique<SPStepperCtrlEMF>();
    stepper->LittleArrayControl(window->ViewWithTag(kTags[f][1]), &ini, nullptr, nullptr,
                                PreferenceScope::CurrentUser, nullptr);
    d.stepper = stepper.get();
    // A stepper change rewrites its text from the stepper's value, clamped in ShowField.
    d.stepper->onChange = [this, f] { ShowField(f, fields_[static_cast<size_t>(f)].stepper->GetControlPtr()->IntValue()); };
    RunTimeAddNewControl(std::move(stepper));
  }
  AddButtons(window, kCustomButtons, "PagesCustom");
  hideMm_ = AddRule(RuleEffect::Hide, kMmFields);
  hideIn_ = AddRule(RuleEffect::Hide, kInFields);
}

void SPCustomSizeWndEMF::ShowField(int field, int value) {
  Dimension& d = fields_[static_cast<size_t>(field)];
  // Clamps first. For example, 500 for the millimetre width becomes 1000 and shows "100.0". The
  // stepper's range is set again before its value.
  value = std::clamp(value, d.minimum, d.maximum);
  d.text->Show(Format(d, value));
  api::Widget* w = d.stepper->GetControlPtr();
  w->SetMinValue(d.minimum);
  w->SetMaxValue(d.maximum);
  w->SetIntValue(value);
  // Only millimetre fields push to the inch side here; inch values reach the millimetre fields at
  // OK.
  if (field == kMmWidth || field == kMmLength) Follow(field, value);
}

void SPCustomSizeWndEMF::Follow(int field, int value) {
  const Dimension& from = fields_[static_cast<size_t>(field)];
  // Width pairs with width and length with length: field 0 pairs with 2, and 1 with 3.
  const int other = field < kInWidth ? field + 2 : field - 2;
  Dimension& to = fields_[static_cast<size_t>(other)];
  int converted;
  // Ends map to ends, so one unit's minimum shows the other unit's minimum without rounding.
  if (value <= from.minimum) {
    converted = to.minimum;
  } else if (value >= from.maximum) {
    converted = to.maximum;
  } else if (field < kInWidth) {
    converted = static_cast<int>(std::lround(static_cast<float>(value) / kCmPerInch));
  } else {
    // Converts hundredths of an inch to tenths of a millimetre. For example, 1000 (10.00 in) / 100
    // * 25.4 * 10 = 2540 (254.0 mm).
    converted = static_cast<int>(std::lround(static_cast<float>(value) / 100.0f * kMmPerInch * 10.0f));
  }
  // Clamped again in case rounding lands outside the target range.
  converted = std::clamp(converted, to.minimum, to.maximum);
  to.text->Show(Format(to, converted));
  to.stepper->GetControlPtr()->SetMinValue(to.minimum);
  to.stepper->GetControlPtr()->SetMaxValue(to.maximum);
  to.stepper->GetControlPtr()->SetIntValue(converted);
}

void SPCustomSizeWndEMF::ApplyUnit() {
  mm_->SetOn(!inches_);
  inch_->SetOn(inches_);
  hideMm_->Set(inches_);
  hideIn_->Set(!inches_);
}

bool SPCustomSizeWndEMF::Validate(bool inches) {
  // Width is checked before length, so only the first invalid field is reported. The message gets
  // the formatted minimum and maximum, such as "100.0" and "330.0".
  for (const int f : inches ? std::array{kInWidth, kInLength} : std::array{kMmWidth, kMmLength}) {
    const Dimension& d = fields_[static_cast<size_t>(f)];
    if (Parse(d, d.text->Shown())) continue;
    Warn(d.messageKey, {Format(d, d.minimum), Format(d, d.maximum)});
    d.text->GetControlPtr()->TakeFocus();
    return false;
  }
  return true;
}

void SPCustomSizeWndEMF::ChooseUnit(bool inches) {
  // Leaving a unit requires that unit's shown fields to be valid. On refusal, ApplyUnit resets the
  // radios to the current unit, undoing the click.
  if (inches != inches_ && !Validate(inches_)) {
    ApplyUnit();
    return;
  }
  inches_ = inches;
  ApplyUnit();
}

void SPCustomSizeWndEMF::Load() {
  ChangeActivedStatus(true);
  const PaperValue value = paper_ != nullptr ? paper_->Value() : PaperValue{};
  // A "-1" width or length shows the millimetre minimum. ShowField clamps each value and fills the
  // inch fields through Follow.
  const int width = value.width == "-1" ? fields_[kMmWidth].minimum : GetMillimetreFromStr(value.width);
  const int length = value.length == "-1" ? fields_[kMmLength].minimum : GetMillimetreFromStr(value.length);
  ShowField(kMmWidth, width);
  ShowField(kMmLength, length);
  // The unit shown follows the paper value's unit; the inch fields were already filled by
  // ShowField.
  inches_ = value.unit == kUnitInches;
  ApplyUnit();
}

void SPCustomSizeWndEMF::Defaults() {
  // Shows 210.0 by 297.0 mm, which Follow turns into 8.27 by 11.69 in.
  ShowField(kMmWidth, fields_[kMmWidth].initial);
  ShowField(kMmLength, fields_[kMmLength].initial);
  inches_ = false;
  ApplyUnit();
}

bool SPCustomSizeWndEMF::OnOK() {
  if (!Validate(inches_)) return false;
  // The shown unit decides; the millimetre texts are what the record keeps.
  if (inches_) {
    // Validate has passed, so these parses hold values. Follow overwrites the millimetre texts
    // with the converted inch values.
    Follow(kInWidth, *Parse(fields_[kInWidth], fields_[kInWidth].text->Shown()));
    Follow(kInLength, *Parse(fields_[kInLength], fields_[kInLength].text->Shown()));
  }
  const std::optional<int> width = Parse(fields_[kMmWidth], fields_[kMmWidth].text->Shown());
  const std::optional<int> length = Parse(fields_[kMmLength], fields_[kMmLength].text->Shown());
  // Without a paper selection, OK keeps the window open.
  if (!width || !length || paper_ == nullptr) return false;
  PaperValue value = paper_->Value();
  // Stored as millimetre text such as "210.0", with the chosen unit kept alongside.
  value.width = Format(fields_[kMmWidth], *width);
  value.length = Format(fields_[kMmLength], *length);
  value.unit = inches_ ? kUnitInches : kUnitMillimetres;
  paper_->SetValue(value);
  return true;
}

}  // namespace kq::pde::pagespde
