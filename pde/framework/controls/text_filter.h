// Character filters of text fields and the keystroke formatter that applies
// them with a display-width limit.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "pde/api/widget.h"
#include "pde/framework/controls/records.h"
#include "pde/platform/alerts.h"

namespace kq::pde {

// True when the UTF-16 unit `unit` lies in a range of `filter`.
bool ISWordValid(uint16_t unit, const InputFilterData& filter);
// The same test; kept for callers that test blanks.
bool ISWordSpace(uint16_t unit, const InputFilterData& filter);
// True when the first byte of `text` lies in a range of `filter`.
bool ISByteValid(std::string_view text, const InputFilterData& filter);
// True when every byte of `text` lies in a range (an empty text is valid).
bool validateDensityInput(std::string_view text, const InputFilterData& filter);
// True when every character of `text` is U+0020 or U+3000 (empty: true).
bool IsAllSpace(std::string_view text);
// Walks `text` by composed character sequences: a one-unit sequence must lie
// in the character filter; a longer one must end with a half-width voiced or
// semi-voiced sound mark (U+FF9E, U+FF9F) and its other units must lie in
// the filter. An empty text is valid.
bool validateInput(std::string_view text, const TextEditFilterData& filter);
// Every UTF-16 unit against the character filter (empty text valid).
bool validateInputForUTF8(std::string_view text, const TextEditFilterData& filter);

// Error text of a rejected edit.
inline constexpr const char* kStringTooLong = "String too long.";

class TextEditFormatterEMF : public api::Formatter {
 public:
  // `alerts` sounds the beep of a rejected edit (may be null).
  TextEditFormatterEMF(const TextEditFilterData& filter, uint32_t maxLength, Alerts* alerts)
      : filter_(filter), maxLength_(maxLength), alerts_(alerts) {}

  // Accepts an edit that passes validateInput and whose display width does
  // not exceed the maximum; otherwise sets the error and beeps.
  bool IsPartialStringValid(std::string_view text) override;
  // The formatter's object value: the text itself.
  std::string ObjectValue(std::string_view text) const { return std::string(text); }
  const std::string& ErrorDescription() const { return error_; }
  uint32_t MaxLength() const { return maxLength_; }

 private:
  TextEditFilterData filter_;
  uint32_t maxLength_;
  Alerts* alerts_;
  std::string error_;
};

}  // namespace kq::pde
