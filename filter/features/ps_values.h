// Values from the job options that the features write into the document's
// PostScript: what may be written as it is, and the safe forms of the rest.
// A value from any user's job options must never run as PostScript code.
#pragma once
#include <string>
#include <string_view>

namespace kq {

// True for a list of page numbers: digits and blanks only, at least one digit.
bool IsPageNumberList(std::string_view text);
// True for a decimal integer: an optional minus sign and at least one digit.
bool IsDecimalInteger(std::string_view text);
// True when `text` is exactly one PostScript string without control bytes: a
// parenthesised string whose parentheses balance outside backslash escapes
// and close only at its end, or hexadecimal digits and blanks in angle
// brackets.
bool IsPsStringLiteral(std::string_view text);
// True when `text` is one PostScript name: not empty, no blanks, no control
// bytes and none of ()<>[]{}/%.
bool IsPsName(std::string_view text);
// The bytes of `text` as a PostScript hexadecimal string.
std::string PsHexString(std::string_view text);
// A number with two fraction digits, as "%.2f" writes it in the C locale;
// infinities and NaN are written as 0.00.
std::string FormatFixed2(double value);

}  // namespace kq
