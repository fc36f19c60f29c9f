// Strict reading of decimal numbers typed by the user or restored from the
// print settings.
#pragma once
#include <optional>
#include <string_view>

namespace kq::pde::pagespde {

// The value of a text made only of decimal digits, with an optional leading
// "-"; none for anything else or a number no int holds.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace kq::pde::pagespde
