// Numbers written as text for PostScript, job options and preferences:
// always in the C locale, whatever the process's locale says.
#pragma once
#include <string>

namespace kq::text {

// `value` with `digits` fraction digits, as "%.<digits>f" writes it in the C
// locale; infinities and NaN are written as zero.
std::string FormatFixed(double value, int digits);

}  // namespace kq::text
