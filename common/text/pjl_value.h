// The rule for text that goes into a PJL line.
#pragma once
#include <string_view>

namespace kq::text {

// A value is unusable in a PJL line when it holds a carriage return, a line
// feed, a double quote or another control byte (0x00-0x1F, 0x7F): it could
// end the quoted text or start a new command.
bool IsPjlSafeText(std::string_view value);

// True when `value` is non-empty and made of decimal digits only.
bool IsAllDigits(std::string_view value);

}  // namespace kq::text
