// Display width: how much room a text takes in the dialog's text fields.
// Narrow characters count 1, all others 2; limits of text fields count this.
#pragma once
#include <cstddef>
#include <string_view>

namespace kq::text {

// Width where every UTF-16 unit counts 1 when its UTF-8 form is one byte
// (ASCII) and 2 otherwise; a character outside the BMP counts 4 (two units).
size_t DisplayWidth(std::string_view utf8);

// Width where every UTF-16 unit below U+0100 counts 1 and every other unit 2,
// so Latin-1 letters such as "é" are narrow.
size_t DisplayWidthLatin1(std::string_view utf8);

}  // namespace kq::text
