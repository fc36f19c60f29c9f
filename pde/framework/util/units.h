// Unit conversions between points, millimetres and inches, and the
// one-decimal number text of steppers.
#pragma once
#include <string>
#include <string_view>

namespace kq::pde {

// Decimal text with a point before the last digit: 5 → "0.5", 127 → "12.7",
// -5 → "-0.5".
std::string ConvertIntToFloatStr(int value);

// Tenths of a millimetre from a millimetre text: the first "." among the
// first 30 characters is deleted and the rest read as an integer; without a
// "." the reading is multiplied by 10 ("297.0" and "297" give 2970).
int GetMillimetreFromStr(std::string_view text);

// Inch text with two decimals from a millimetre text with at most one
// decimal: the length in tenths of a millimetre divided by 2.54 (in single
// precision) and rounded to even gives hundredths of an inch ("297.0" →
// "11.69", "25.4" → "1.00"). A negative length keeps its minus sign.
std::string TransformMillimetreToInchs(std::string_view text);

// Converts `points` times 10^decimals to millimetres (type 1: rounded up by
// 5 and cut to tens) or inches (type 0: rounded), answers the integer and
// sets `text` to its digits with "." before the last `decimals` digits (595
// points, 1 decimal, millimetres → 2100, "210.0"). Another type answers -1
// and leaves `text` alone; so does a value no int can hold.
int TransformPointByType(std::string* text, double points, int decimals, int type);

}  // namespace kq::pde
