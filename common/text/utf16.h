// UTF-16 walks over UTF-8 text: the dialog side measures and filters text by
// UTF-16 code units, as the original toolkit strings did.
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

}  // namespace kq::text
