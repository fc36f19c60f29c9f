// The rule for text that goes into a PJL line.
#pragma once
#include <string_view>

namespace kq::text {

// How the bytes of a text are read by the printer: UTF-8, or ISO Latin-1
// (the filter's legacy mode).
enum class TextEncoding : bool { Legacy, Utf8 };

constexpr TextEncoding EncodingOf(bool utf8Mode) { return utf8Mode ? TextEncoding::Utf8 : TextEncoding::Legacy; }

// A value is unusable in a PJL line when it holds a carriage return, a line
// feed, a double quote or another control character: it could end the
// quoted text or start a new command. Control characters are the bytes
// 0x00-0x1F and 0x7F, and in addition, by encoding, the line separators
// U+0085, U+2028 and U+2029 of UTF-8 text, or the bytes 0x80-0x9F of
// Latin-1 text. For a printer that reads UTF-8 a text that is not
// well-formed UTF-8 is unusable as well: a printer falling back to Latin-1
// would read a stray 0x85 byte as a line end.
bool IsPjlSafeText(std::string_view value, TextEncoding encoding);

// True when `value` is non-empty and made of decimal digits only.
bool IsAllDigits(std::string_view value);

}  // namespace kq::text
