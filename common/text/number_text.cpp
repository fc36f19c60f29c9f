#include "common/text/number_text.h"

#include <charconv>
#include <cmath>

namespace kq::text {

std::string FormatFixed(double value, int digits) {
  // A value that is not a number would be written as a name: write zero.
  if (!std::isfinite(value)) value = 0.0;
  // to_chars never consults the locale; fixed with a precision is "%.Nf".
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  if (result.ec != std::errc()) return FormatFixed(0.0, digits);
  return std::string(buffer, result.ptr);
}

}  // namespace kq::text
