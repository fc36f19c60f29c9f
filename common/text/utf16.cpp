/*
 * Converts between UTF-8 and UTF-16 and measures UTF-8 text in UTF-16 units, all built on
 * DecodeUtf8Char and EncodeUtf8Char. Lengths and cuts go through CharAt, which treats a malformed
 * byte as one byte and one unit, just as Utf8ToUtf16 turns it into one U+FFFD.
 */
#include "common/text/utf16.h"

#include "common/text/utf8.h"

#include <cstdint>

namespace kq::text {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, uint32_t cp) {
  char enc[4];
  out.append(enc, EncodeUtf8Char(cp, enc));
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    const size_t n = DecodeUtf8Char(utf8, i, cp);
    // A byte that starts no well-formed sequence becomes one U+FFFD, and only that byte is
    // skipped, so decoding picks up again at the next byte.
    if (n == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    i += n;
    if (cp >= 0x10000) {
      // Example: U+1F600 minus 0x10000 is 0xF600. Then 0xF600 >> 10 = 0x3D gives 0xD83D, and
      // 0xF600 & 0x3FF = 0x200 gives 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      const uint32_t cp = 0x10000 + ((static_cast<uint32_t>(u) - 0xD800) << 10) +
                          (static_cast<uint32_t>(utf16[i + 1]) - 0xDC00);
      AppendUtf8(out, cp);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

namespace {

// Bytes and UTF-16 code units of the character at utf8[i].
size_t CharAt(std::string_view utf8, size_t i, size_t& units) {
  uint32_t cp = 0;
  const size_t n = DecodeUtf8Char(utf8, i, cp);
  // A character takes two units only when it decoded to a value above U+FFFF.
  units = n != 0 && cp >= 0x10000 ? 2 : 1;
  return n != 0 ? n : 1;
}

}  // namespace

size_t Utf16Length(std::string_view utf8) {
  size_t total = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t units = 1;
    i += CharAt(utf8, i, units);
    total += units;
  }
  return total;
}

size_t Utf16PrefixBytes(std::string_view utf8, size_t units, size_t byteLimit) {
  size_t bytes = 0, used = 0;
  while (bytes < utf8.size()) {
    size_t u = 1;
    const size_t len = CharAt(utf8, bytes, u);
    // The loop stops at the first character that would pass either limit, so a later, smaller
    // character is never taken.
    if (used + u > units || bytes + len > byteLimit) break;
    bytes += len;
    used += u;
  }
  return bytes;
}

}  // namespace kq::text
