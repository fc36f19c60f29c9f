/*
 * Reads a strictly decimal int: at most one leading minus, digits only, and no overflow.
 */
#include "pde/plugins/pagespde/model/decimal.h"

#include <charconv>

namespace kq::pde::pagespde {

std::optional<int> ParseDecimal(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int value = 0;
  // from_chars reports an error for a value no int can hold, which gives none.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace kq::pde::pagespde
