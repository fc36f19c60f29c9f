// Text measures and small text operations of the dialog side. Texts are
// UTF-8; positions and counts are in UTF-16 units, as the dialog's text
// fields count them.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kq::pde {

// Display width: every UTF-16 unit counts 1 when its UTF-8 form is one byte,
// else 2 ("ab" and two kanji give 6; "é" gives 2).
size_t GetStringLength(std::string_view text);

// Display width where UTF-16 units below U+0100 count 1, others 2 ("é" gives 1).
size_t GetUTF8StringLength(std::string_view text);

// Number of characters of `value` written in decimal (sign included).
int GetIntegerLength(long long value);

// Number of "." characters.
int GetStringPointCount(std::string_view text);

// 1-based position of the first "." (length + 1 when none; 1 for "").
int GetStringPointIndex(std::string_view text);

// Copies `text` without its U+0020 blanks into `destination`; answers the
// number of UTF-16 units copied.
int RemoveAllSpaces(std::string_view text, std::string* destination);

// Removes leading "0" characters in place ("0012" → "12", "000" → "").
void filterHeadZero(std::string* text);

// Appends every piece of `text` between separators or line feeds, empty
// pieces included, also the empty piece after a separator that ends the
// text ("1,2," gives 1, 2 and ""); an empty text gives none.
void getStringBySeparator(std::vector<std::string>* list, std::string_view text, char separator);

// Appends `text` unless an equal text is already in the list.
void AddNoRepeatStrToArray(std::vector<std::string>* list, std::string_view text);

// Integer reading of a text: leading blanks, an optional sign, then digits;
// 0 without digits; clamped to the int range.
int IntegerReading(std::string_view text);

// Order of two texts by their integer readings: -1, 0 or 1.
int numCompare(std::string_view a, std::string_view b);

// Order of two lists by the integer readings of their first elements (an
// empty list reads as 0).
int pageNumCompare(const std::vector<std::string>& a, const std::vector<std::string>& b);

// Order of two dictionaries by the integer readings of their values under
// `key` (a missing value reads as 0).
int pageNumCompareDict(const std::map<std::string, std::string>& a,
                       const std::map<std::string, std::string>& b, const std::string& key);

// The text copied through a 256-byte UTF-8 buffer: texts of 256 bytes or
// more come out empty.
std::string NSStringCreateWithCFString(std::string_view text);

}  // namespace kq::pde
