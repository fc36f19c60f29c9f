/*
 * Decodes, encodes and validates UTF-8, and on top of these builds the two printer conversions and
 * byte cuts that never split a character. Both conversions go through Walk, which validates the
 * whole source before emitting anything. A malformed source therefore leaves a zeroed buffer,
 * never a partial result.
 */
#include "common/text/utf8.h"

#include <cstdint>
#include <cstring>

namespace kq::text {
namespace {

// Walks the source as the two conversions do: every BMP character is handed
// to `emit`, which answers false to stop; characters outside the BMP (two
// UTF-16 units) are skipped. Returns false for malformed input.
template <typename Emit>
bool Walk(std::string_view source, Emit emit) {
  // Validating first means DecodeUtf8Char cannot return 0 in the loop below, so i always advances.
  if (!IsValidUtf8(source)) return false;
  for (size_t i = 0; i < source.size();) {
    uint32_t cp = 0;
    const size_t n = DecodeUtf8Char(source, i, cp);
    i += n;
    // Characters above U+FFFF are skipped rather than ending the walk, so the rest of the text
    // still converts.
    if (cp > 0xFFFF) continue;
    if (!emit(cp)) break;
  }
  return true;
}

}  // namespace

size_t DecodeUtf8Char(std::string_view text, size_t i, uint32_t& cp) {
  if (i >= text.size()) return 0;
  // Reads byte k of the sequence starting at i, as unsigned.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) { cp = c; return 1; }
  size_t len;
  uint32_t min;
  if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
  else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
  else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
  else return 0;
  // A sequence cut off by the end of the text counts as malformed.
  if (text.size() - i < len) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // Overlong forms fail the per-length minimum: C0 80 decodes to 0, which is below 0x80, so the
  // result is 0.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

size_t EncodeUtf8Char(uint32_t cp, char (&out)[4]) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  // This is the four-byte case. Callers pass decoded values or U+FFFD, which are all at most
  // U+10FFFF.
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp;
    const size_t n = DecodeUtf8Char(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

size_t ConvertUTF8ToEncoding(std::string_view source, char* destination, size_t size) {
  if (destination == nullptr || size == 0) return 0;
  std::memset(destination, 0, size);
  size_t len = 0;
  const bool ok = Walk(source, [&](uint32_t cp) {
    // Returning true keeps walking, so a character above U+00FF is dropped and later Latin-1
    // characters are still written.
    if (cp > 0xFF) return true;  // not representable: dropped
    // The last byte is kept for the terminator; with size 4, at most 3 bytes are written.
    if (len + 1 > size - 1) return false;
    destination[len++] = static_cast<char>(cp);
    return true;
  });
  // A malformed source returns 0, with every byte of destination zero.
  if (!ok) {
    std::memset(destination, 0, size);
    return 0;
  }
  return len;
}

size_t ConvertUTF8ToEncodingForUTF8(std::string_view source, char* destination, size_t size) {
  if (destination == nullptr || size == 0) return 0;
  std::memset(destination, 0, size);
  size_t len = 0;
  const bool ok = Walk(source, [&](uint32_t cp) {
    char enc[4];
    const size_t n = EncodeUtf8Char(cp, enc);
    // A whole character must fit before the terminator. With size 3 and "a€", the 'a' fits but the
    // three-byte € would need 4, so the result is "a".
    if (len + n > size - 1) return false;
    std::memcpy(destination + len, enc, n);
    len += n;
    return true;
  });
  if (!ok) {
    std::memset(destination, 0, size);
    return 0;
  }
  return len;
}

size_t Utf8CutLength(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  size_t cut = limit;
  // Back off while the byte at the cut continues a sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

void CopyUtf8Prefix(char* dst, size_t dstSize, std::string_view src, size_t limit) {
  if (dst == nullptr || dstSize == 0) return;
  // Leaves room for the terminator; n below is then at most dstSize-1.
  if (limit > dstSize - 1) limit = dstSize - 1;
  const size_t n = Utf8CutLength(src, limit);
  std::memcpy(dst, src.data(), n);
  // Zeroes everything after the copied bytes, terminator included, so dst keeps no leftovers from
  // earlier content.
  std::memset(dst + n, 0, dstSize - n);
}

}  // namespace kq::text
