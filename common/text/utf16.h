// UTF-16 walks over UTF-8 text: lengths and cuts counted in UTF-16 code units,
// the unit the printer and the dialog's text limits are given in.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kq::text {

// Decodes UTF-8 into UTF-16 code units. Characters outside the Basic
// Multilingual Plane become a surrogate pair; every byte that does not start
// a well-formed sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// Encodes UTF-16 code units as UTF-8. An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Number of UTF-16 code units of a UTF-8 text (malformed bytes count one each).
size_t Utf16Length(std::string_view utf8);

// Byte length of the longest prefix of `utf8` holding at most `units` UTF-16
// code units and at most `byteLimit` bytes, never ending inside a character
// (malformed bytes count one unit each).
size_t Utf16PrefixBytes(std::string_view utf8, size_t units, size_t byteLimit);

}  // namespace kq::text
