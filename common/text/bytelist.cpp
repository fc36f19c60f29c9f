#include "common/text/bytelist.h"

#include <cstring>

namespace kq::text {

void numstrtochar(char* text, size_t limit) {
  if (text == nullptr || limit == 0) return;
  const size_t len = strnlen(text, limit);
  if (len < 2 || text[0] != '/') return;

  size_t out = 0;
  size_t i = 1;  // just after the leading slash
  while (i <= len) {
    // Parse one segment up to the next slash or the end of the text, as a
    // decimal integer: leading blanks, an optional sign, the leading digits.
    size_t k = i;
    while (k < len && (text[k] == ' ' || text[k] == '\t')) ++k;
    bool negative = false;
    if (k < len && (text[k] == '-' || text[k] == '+')) {
      negative = text[k] == '-';
      ++k;
    }
    // The value modulo 256 (exact for any length), and whether it reaches 256.
    unsigned mod = 0;
    bool large = false;
    unsigned long magnitude = 0;
    bool inDigits = true;
    for (; k < len && text[k] != '/'; ++k) {
      if (text[k] < '0' || text[k] > '9') inDigits = false;
      if (!inDigits) continue;
      const unsigned d = static_cast<unsigned>(text[k] - '0');
      mod = (mod * 10 + d) % 256;
      if (!large) {
        magnitude = magnitude * 10 + d;
        large = magnitude >= 256;
      }
    }
    unsigned char byte;
    if (negative) byte = static_cast<unsigned char>((256 - mod) % 256);
    else byte = large ? 0 : static_cast<unsigned char>(magnitude);
    // The result never grows past the segment being read, so writing over
    // the start of the buffer is safe.
    text[out++] = static_cast<char>(byte);
    if (out < limit) text[out] = '\0';
    i = k + 1;
  }
}

std::string EscapeText(std::string_view value) {
  const bool escape = (!value.empty() && value[0] == '/') ||
                      value.find_first_of("',\\") != std::string_view::npos;
  if (!escape) return std::string(value);
  std::string out;
  out.reserve(value.size() * 4);
  for (unsigned char c : value) {
    out += '/';
    out += std::to_string(static_cast<unsigned>(c));
  }
  return out;
}

}  // namespace kq::text
