/*
 * Keeps a colour well's value as the raw bytes of one api::Rgb in the base control's blocks,
 * copied in and out by Store and Load. The value flows from the widget to the UI block, and from
 * ticket or preference text to the data block. It flows back to the widget from the data block or
 * from the ini record's default. Parsing accepts only three numbers from 0 to 1, separated by
 * single blanks. Without an ini record the default is a value-initialized api::Rgb.
 */
#include "pde/framework/controls/color_well.h"

#include <charconv>
#include <cstring>

namespace kq::pde {
namespace {

constexpr size_t kColorBlockSize = sizeof(api::Rgb);

void Store(unsigned char* block, api::Rgb color) {
  // A null block is skipped, so nothing is written.
  if (block != nullptr) std::memcpy(block, &color, sizeof color);
}

api::Rgb Load(const unsigned char* block) {
  api::Rgb color;
  if (block != nullptr) std::memcpy(&color, block, sizeof color);
  return color;
}

}  // namespace

void ColorWellEMF::CreateControl(api::Widget* widget, const ColorWellIniData* ini,
                                 const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                 PreferenceScope user) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  if (ini != nullptr) ini_ = *ini;
}

std::string ColorWellEMF::ColorText(api::Rgb color) {
  std::string text;
  for (const double v : {color.red, color.green, color.blue}) {
    char buf[32];
    // to_chars without a precision writes the shortest text that reads back as the same double, so
    // {0.5, 0.25, 1} gives "0.5 0.25 1".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (!text.empty()) text += ' ';
    // If conversion fails, the component adds no digits, but its separating blank is still added.
    text.append(buf, ec == std::errc() ? end : buf);
  }
  return text;
}

std::optional<api::Rgb> ColorWellEMF::ParseColorText(std::string_view text) {
  double v[3];
  const char* p = text.data();
  const char* const end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      // Exactly one blank must separate the numbers: "0  0 1" and "0,0,1" both fail.
      if (p == end || *p != ' ') return std::nullopt;
      ++p;
    }
    const auto [next, ec] = std::from_chars(p, end, v[i]);
    // The negated range test also rejects NaN, because every comparison with it is false; "0 0
    // 1.5" fails here.
    if (ec != std::errc() || !(v[i] >= 0 && v[i] <= 1)) return std::nullopt;
    p = next;
  }
  // Trailing text, even a single blank as in "0 0 1 ", makes the whole string fail.
  if (p != end) return std::nullopt;
  return api::Rgb{v[0], v[1], v[2]};
}

api::Rgb ColorWellEMF::Default() const {
  return ini_ ? api::Rgb{ini_->defaultRed, ini_->defaultGreen, ini_->defaultBlue} : api::Rgb{};
}

api::Rgb ColorWellEMF::Value() const { return Load(DataBlock()); }

bool ColorWellEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  AllocateBlocks(kColorBlockSize);
  ctrlDataSize = kColorBlockSize;
  return true;
}

const unsigned char* ColorWellEMF::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  // The widget's colour goes to the UI block; the data block is left as it was.
  Store(UiBlock(), ControlPtr->ColorValue());
  return UiBlock();
}

bool ColorWellEMF::GetValueToPreset() {
  const std::optional<std::string> text = ReadTicketValue();
  return text && ConvertFromPreferenceString(*text);
}

bool ColorWellEMF::SetControlValueToUI() {
  if (!HasBlocks()) return false;
  // Returns true even without a widget.
  if (ControlPtr != nullptr) ControlPtr->SetColorValue(Value());
  return true;
}

void ColorWellEMF::SetControlValueToDefault() {
  if (!HasBlocks()) return;
  Store(DataBlock(), Default());
  ctrlDataSize = kColorBlockSize;
}

void ColorWellEMF::SetDefaultValueToUI() {
  if (ControlPtr != nullptr && ini_) ControlPtr->SetColorValue(Default());
}

bool ColorWellEMF::ConvertToPreferenceString(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  *text = ColorText(Value());
  return true;
}

bool ColorWellEMF::ConvertFromPreferenceString(std::string_view text) {
  if (!HasBlocks()) return false;
  const std::optional<api::Rgb> color = ParseColorText(text);
  if (!color) return false;
  // A rejected string leaves the stored colour as it was.
  Store(DataBlock(), *color);
  return true;
}

bool ColorWellEMF::ConvertToTickectData(std::string* text) const { return ConvertToPreferenceString(text); }

std::optional<std::string> ColorWellEMF::DefaultValueText() const {
  if (!ini_) return std::nullopt;
  return ColorText(Default());
}

}  // namespace kq::pde
