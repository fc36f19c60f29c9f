/*
 * Measures text by decoding it to UTF-16 and weighting each unit. Malformed bytes become U+FFFD,
 * which counts 2 in both functions.
 */
#include "common/text/display_width.h"

#include "common/text/utf16.h"

namespace kq::text {

size_t DisplayWidth(std::string_view utf8) {
  size_t width = 0;
  for (char16_t u : Utf8ToUtf16(utf8)) width += u < 0x80 ? 1 : 2;
  return width;
}

size_t DisplayWidthLatin1(std::string_view utf8) {
  size_t width = 0;
  for (char16_t u : Utf8ToUtf16(utf8)) width += u < 0x100 ? 1 : 2;
  return width;
}

}  // namespace kq::text
