// UTF-16 walks and display widths over UTF-8 text.
#include <gtest/gtest.h>

#include "common/text/display_width.h"
#include "common/text/utf16.h"

namespace kq::text {
namespace {

TEST(DisplayWidthTest, Table) {
  struct Case {
    const char* text;
    size_t width;       // ASCII narrow
    size_t widthLatin;  // below U+0100 narrow
  } cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"ab\xE6\xBC\xA2\xE5\xAD\x97", 6, 6},  // ab + two kanji
      {"\xC3\xA9", 2, 1},                    // é
      {"\xEF\xBD\xB1", 2, 2},                // half-width katakana A
      {"\xF0\x9F\x98\x80", 4, 4},            // outside the BMP: two units
      {"a\xFF" "b", 4, 4},                   // a malformed byte counts as U+FFFD
      {"\xE3\x80\x80", 2, 2},                // ideographic space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
    EXPECT_EQ(DisplayWidthLatin1(c.text), c.widthLatin) << c.text;
  }
}

TEST(Utf16Test, WalksAndBack) {
  EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"),
            (std::u16string{u'a', 0x00E9, 0x65E5, 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u65E5\U0001F600"), "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");
  // Overlong, surrogate and cut sequences become one U+FFFD per byte.
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD}));
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), (std::u16string{0xFFFD, 0xFFFD, 0xFFFD}));
  EXPECT_EQ(Utf8ToUtf16("\xE6\x97"), (std::u16string{0xFFFD, 0xFFFD}));
  // An unpaired surrogate cannot be written as UTF-8.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf16Length("ab\xF0\x9F\x98\x80"), 4u);
}

}  // namespace
}  // namespace kq::text
