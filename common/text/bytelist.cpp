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
    // Parse one segment up to the next slash or the end of the text.
    long value = 0;
    bool negative = false;
    size_t k = i;
    if (k < len && (text[k] == '-' || text[k] == '+')) {
      negative = text[k] == '-';
      ++k;
    }
    // Leading digits count, as with atoi; anything else in the segment is ignored.
    bool inDigits = true;
    for (; k < len && text[k] != '/'; ++k) {
      if (text[k] < '0' || text[k] > '9') inDigits = false;
      else if (inDigits && value < 100000) value = value * 10 + (text[k] - '0');
    }
    if (negative) value = -value;
    unsigned char byte;
    if (value >= 256) byte = 0;
    else if (value < 0) byte = static_cast<unsigned char>(((value % 256) + 256) % 256);
    else byte = static_cast<unsigned char>(value);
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
