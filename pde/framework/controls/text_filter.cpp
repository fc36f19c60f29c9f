/*
 * Decodes UTF-8 into UTF-16 units and checks them, or raw bytes, against the up-to-20 code ranges
 * of an input filter. The keystroke formatter uses validateInput together with the display width
 * to accept or reject each edit. When an edit is rejected, the formatter records the error text
 * and beeps.
 */
#include "pde/framework/controls/text_filter.h"

#include <vector>

#include "common/text/utf8.h"
#include "pde/framework/util/text_utils.h"

namespace kq::pde {
namespace {

// The UTF-16 units of a UTF-8 text (malformed bytes give U+FFFD).
std::vector<uint16_t> Utf16Units(std::string_view text) {
  // Malformed bytes advance one byte and become U+FFFD, so the loop always makes progress. Code
  // points from U+10000 up are split into a surrogate pair: U+1F600 gives 0xF600 after the
  // subtraction, then 0xD800+0x3D and 0xDC00+0x200, that is D83D DE00.
  std::vector<uint16_t> units;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    const size_t n = kq::text::DecodeUtf8Char(text, i, cp);
    i += n > 0 ? n : 1;
    if (n == 0) cp = 0xFFFD;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<uint16_t>(cp));
    }
  }
  return units;
}

bool InRanges(uint32_t code, const InputFilterData& filter) {
  // An empty or negative count accepts nothing. Only the first 20 ranges are read, so a count of
  // 25 tests ranges 0 to 19. Both bounds are inclusive.
  if (filter.count < 1) return false;
  const int n = filter.count < 20 ? filter.count : 20;
  for (int i = 0; i < n; ++i) {
    if (code >= filter.ranges[i].low && code <= filter.ranges[i].high) return true;
  }
  return false;
}

bool IsSoundMark(uint16_t u) { return u == 0xFF9E || u == 0xFF9F; }

// Units that join the character before them into one composed sequence.
bool IsJoining(uint16_t u) {
  return (u >= 0x0300 && u <= 0x036F) || (u >= 0x3099 && u <= 0x309A) || (u >= 0x20D0 && u <= 0x20FF) ||
         (u >= 0xFE20 && u <= 0xFE2F) || (u >= 0xDC00 && u <= 0xDFFF) || IsSoundMark(u);
}

}  // namespace

bool ISWordValid(uint16_t unit, const InputFilterData& filter) { return InRanges(unit, filter); }
bool ISWordSpace(uint16_t unit, const InputFilterData& filter) { return InRanges(unit, filter); }

bool ISByteValid(std::string_view text, const InputFilterData& filter) {
  return !text.empty() && InRanges(static_cast<unsigned char>(text[0]), filter);
}

bool validateDensityInput(std::string_view text, const InputFilterData& filter) {
  for (unsigned char c : text) {
    if (!InRanges(c, filter)) return false;
  }
  return true;
}

bool IsAllSpace(std::string_view text) {
  for (uint16_t u : Utf16Units(text)) {
    if (u != 0x0020 && u != 0x3000) return false;
  }
  return true;
}

bool validateInput(std::string_view text, const TextEditFilterData& filter) {
  const std::vector<uint16_t> units = Utf16Units(text);
  for (size_t i = 0; i < units.size();) {
    // A sequence is a unit plus the joining units after it. For U+FF76 U+FF9E, end reaches i+2, so
    // the sequence ends with a sound mark. Only U+FF76 is then tested against the filter, and the
    // final mark is never tested.
    size_t end = i + 1;
    while (end < units.size() && IsJoining(units[end])) ++end;
    if (end - i == 1) {
      if (!ISWordValid(units[i], filter.charFilter)) return false;
    } else {
      if (!IsSoundMark(units[end - 1])) return false;
      for (size_t k = i; k + 1 < end; ++k) {
        if (!ISWordValid(units[k], filter.charFilter)) return false;
      }
    }
    i = end;
  }
  return true;
}

bool validateInputForUTF8(std::string_view text, const TextEditFilterData& filter) {
  for (uint16_t u : Utf16Units(text)) {
    if (!ISWordValid(u, filter.charFilter)) return false;
  }
  return true;
}

bool TextEditFormatterEMF::IsPartialStringValid(std::string_view text) {
  // GetStringLength is compared with the limit only after the character test passes. A character
  // failure and an over-long text both leave the same error text. A successful edit clears the
  // error that the previous rejection left.
  if (validateInput(text, filter_) && GetStringLength(text) <= maxLength_) {
    error_.clear();
    return true;
  }
  error_ = kStringTooLong;
  if (alerts_ != nullptr) alerts_->Beep();
  return false;
}

}  // namespace kq::pde
