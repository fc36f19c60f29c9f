/*
 * Measures and reshapes short texts for the dialog's fields. Character positions and counts go
 * through a UTF-16 conversion, so each UTF-16 unit counts once whatever its UTF-8 length.
 * IntegerReading is the single integer parser that feeds all three comparators, so they order
 * texts the same way.
 */
#include "pde/framework/util/text_utils.h"

#include <algorithm>
#include <climits>

#include "common/text/display_width.h"
#include "common/text/utf16.h"

namespace kq::pde {

size_t GetStringLength(std::string_view text) { return kq::text::DisplayWidth(text); }

size_t GetUTF8StringLength(std::string_view text) { return kq::text::DisplayWidthLatin1(text); }

// The sign is counted: -42 gives 3, 0 gives 1.
int GetIntegerLength(long long value) { return static_cast<int>(std::to_string(value).size()); }

int GetStringPointCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '.'));
}

// Works on UTF-16 units, so a multi-byte UTF-8 character before the point counts once; "ab.c"
// gives 3 and "abc" gives 4.
int GetStringPointIndex(std::string_view text) {
  const std::u16string units = kq::text::Utf8ToUtf16(text);
  const size_t pos = units.find(u'.');
  return static_cast<int>(pos == std::u16string::npos ? units.size() + 1 : pos + 1);
}

// The count returned is the number of remaining UTF-16 units, and it is computed even when
// `destination` is null.
int RemoveAllSpaces(std::string_view text, std::string* destination) {
  std::u16string units = kq::text::Utf8ToUtf16(text);
  units.erase(std::remove(units.begin(), units.end(), u' '), units.end());
  if (destination != nullptr) *destination = kq::text::Utf16ToUtf8(units);
  return static_cast<int>(units.size());
}

void filterHeadZero(std::string* text) {
  if (text == nullptr) return;
  const size_t first = text->find_first_not_of('0');
  // An all-zero text has no non-zero character (npos), so the whole text is erased; an empty text
  // stays empty.
  text->erase(0, first == std::string::npos ? text->size() : first);
}

void getStringBySeparator(std::vector<std::string>* list, std::string_view text, char separator) {
  if (list == nullptr) return;
  std::string piece;
  for (char c : text) {
    // A line feed always ends a piece, even when `separator` is something else, so "a\nb" split on
    // ',' gives "a" and "b".
    if (c == separator || c == '\n') {
      list->push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  // A separator at the end leaves a last, empty piece ("1,2," gives three).
  if (!piece.empty() || (!text.empty() && (text.back() == separator || text.back() == '\n'))) list->push_back(piece);
}

void AddNoRepeatStrToArray(std::vector<std::string>* list, std::string_view text) {
  if (list == nullptr) return;
  // The comparison is exact and case-sensitive, with a linear scan of the list.
  if (std::find(list->begin(), list->end(), text) == list->end()) list->emplace_back(text);
}

// Reads the text the way atoi does, but saturates instead of overflowing; trailing non-digits are
// ignored, so "12ab" reads 12.
int IntegerReading(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The cap sits one above INT_MAX so that "-2147483648" can still read as INT_MIN, and long
    // digit runs cannot overflow the long long.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  // "99999999999" caps at 2147483648 and clamps to 2147483647; "-99999999999" becomes -2147483648.
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

namespace {

// Three-way comparison that only compares and never subtracts, so extreme values cannot overflow.
int Order(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int numCompare(std::string_view a, std::string_view b) { return Order(IntegerReading(a), IntegerReading(b)); }

int pageNumCompare(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // An empty list passes an empty view, which IntegerReading reads as 0.
  return numCompare(a.empty() ? std::string_view() : a.front(), b.empty() ? std::string_view() : b.front());
}

int pageNumCompareDict(const std::map<std::string, std::string>& a,
                       const std::map<std::string, std::string>& b, const std::string& key) {
  const auto ia = a.find(key);
  const auto ib = b.find(key);
  return numCompare(ia == a.end() ? std::string_view() : std::string_view(ia->second),
                    ib == b.end() ? std::string_view() : std::string_view(ib->second));
}

// A text of 256 bytes or more gives an empty string, which leaves room for a terminator in the
// 256-byte buffer. A shorter text is cut at its first NUL byte, so "ab\0c" gives "ab".
std::string NSStringCreateWithCFString(std::string_view text) {
  constexpr size_t kBuffer = 256;
  if (text.size() >= kBuffer) return {};
  return std::string(text.substr(0, text.find('\0')));
}

}  // namespace kq::pde
