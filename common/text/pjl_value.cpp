/*
 * Screens values before they go between the quotes of a PJL line, using a byte scan whose extra
 * rejections depend on the printer's encoding.
 */
#include "common/text/pjl_value.h"

#include "common/text/utf8.h"

namespace kq::text {
namespace {

// The UTF-8 forms of the line separators beyond ASCII.
constexpr std::string_view kUtf8Separators[] = {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"};

// The double quote is rejected along with the controls because it would close the quoted value.
bool IsAsciiControl(unsigned char c) { return c < 0x20 || c == 0x7F || c == '"'; }

}  // namespace

bool IsPjlSafeText(std::string_view value, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8 && !IsValidUtf8(value)) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (IsAsciiControl(c)) return false;
    if (encoding == TextEncoding::Legacy) {
      if (c >= 0x80 && c <= 0x9F) return false;
    } else if (c == 0xC2 || c == 0xE2) {
      for (std::string_view separator : kUtf8Separators) {
        if (value.substr(i, separator.size()) == separator) return false;
      }
    }
  }
  return true;
}

bool IsAllDigits(std::string_view value) {
  if (value.empty()) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace kq::text
