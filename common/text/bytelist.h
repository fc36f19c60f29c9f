// Byte-list text form: "/" followed by the decimal value of each byte.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kq::text {

// Decodes a byte list in place (for example "/72/105" becomes "Hi"). Text
// that does not begin with "/" or is shorter than two bytes is left as it is.
// Each segment is parsed as a decimal integer (non-digits give 0), values of
// 256 or more give 0, negative values are taken modulo 256. A 0 byte ends the
// text. `limit` is the capacity of `text` including its terminator.
void numstrtochar(char* text, size_t limit);

// Escaped text form written by the dialog side: a value that begins with "/"
// or holds an apostrophe, a comma or a backslash becomes "/" plus the decimal
// value of every byte; other values are returned unchanged.
std::string EscapeText(std::string_view value);

}  // namespace kq::text
