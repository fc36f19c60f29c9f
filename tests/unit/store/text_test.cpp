// Text measures and small text operations.
#include "pde/framework/util/text_utils.h"

#include <gtest/gtest.h>

namespace kq::pde {
namespace {

TEST(TextUtilsTest, WidthsOfTheTwoKinds) {
  // "ab" counts 2 and each of the two three-byte characters counts 2, giving 6. The two-byte é
  // counts 2 in this measure but 1 as a UTF-8 character.
  EXPECT_EQ(GetStringLength("ab\xE6\xBC\xA2\xE5\xAD\x97"), 6u);
  EXPECT_EQ(GetUTF8StringLength("\xC3\xA9"), 1u);
  EXPECT_EQ(GetStringLength("\xC3\xA9"), 2u);
  EXPECT_EQ(GetStringLength(""), 0u);
}

TEST(TextUtilsTest, PointsDigitsAndZeros) {
  struct Point {
    const char* text;
    int index, count;
  } points[] = {{"12.5", 3, 1}, {"125", 4, 0}, {"", 1, 0}, {"1.2.3", 2, 2}, {"\xE6\x97\xA5.1", 2, 1}};
  for (const Point& p : points) {
    EXPECT_EQ(GetStringPointIndex(p.text), p.index) << p.text;
    EXPECT_EQ(GetStringPointCount(p.text), p.count) << p.text;
  }
  // The minus sign counts as a digit place, so -45 gives 3, and 0 gives 1.
  EXPECT_EQ(GetIntegerLength(0), 1);
  EXPECT_EQ(GetIntegerLength(123), 3);
  EXPECT_EQ(GetIntegerLength(-45), 3);
  struct Zero {
    const char* in;
    const char* out;
  } zeros[] = {{"0012", "12"}, {"000", ""}, {"100", "100"}, {"", ""}, {"0a0", "a0"}};
  for (const Zero& z : zeros) {
    std::string s = z.in;
    filterHeadZero(&s);
    EXPECT_EQ(s, z.out) << z.in;
  }
}

TEST(TextUtilsTest, RemoveAllSpacesKeepsOtherBlanks) {
  std::string out;
  // Only ASCII spaces go. The return value counts the characters left, and the three-byte
  // ideographic space counts as one, giving 4.
  EXPECT_EQ(RemoveAllSpaces(" a b\xE3\x80\x80" "c ", &out), 4);  // ideographic space stays
  EXPECT_EQ(out, "ab\xE3\x80\x80" "c");
  EXPECT_EQ(RemoveAllSpaces("   ", &out), 0);
  EXPECT_EQ(out, "");
}

TEST(TextUtilsTest, SeparatorPieces) {
  struct Case {
    const char* text;
    char separator;
    std::vector<std::string> pieces;
  } cases[] = {
      {"1,2,,3", ',', {"1", "2", "", "3"}},
      {"a\nb,c", ',', {"a", "b", "c"}},
      {"1,2,", ',', {"1", "2", ""}},  // the empty last piece is kept
      {",", ',', {"", ""}},
      {"", ',', {}},
      {"x;y", ';', {"x", "y"}},
  };
  for (const Case& c : cases) {
    // The list is seeded with "kept" to show that pieces are appended and the existing entries are
    // not cleared.
    std::vector<std::string> list = {"kept"};
    getStringBySeparator(&list, c.text, c.separator);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(list, expected) << c.text;
  }
  std::vector<std::string> list;
  // A duplicate is skipped, and first-seen order is kept.
  AddNoRepeatStrToArray(&list, "A4");
  AddNoRepeatStrToArray(&list, "Letter");
  AddNoRepeatStrToArray(&list, "A4");
  EXPECT_EQ(list, (std::vector<std::string>{"A4", "Letter"}));
}

TEST(TextUtilsTest, NumericOrders) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {{"10", "9", 1}, {"9", "10", -1}, {"abc", "0", 0}, {" 7", "07", 0},
               {"-3", "2", -1}, {"5 pages", "5", 0}, {"99999999999", "2147483647", 0}};
  for (const Case& c : cases) EXPECT_EQ(numCompare(c.a, c.b), c.order) << c.a << " " << c.b;
  // Only the first elements are compared, and an empty list reads as 0.
  EXPECT_EQ(pageNumCompare({"12", "x"}, {"3"}), 1);
  EXPECT_EQ(pageNumCompare({}, {"0"}), 0);
  const std::map<std::string, std::string> p1 = {{"page", "4"}}, p2 = {{"page", "11"}}, none;
  EXPECT_EQ(pageNumCompareDict(p1, p2, "page"), -1);
  // A dictionary without the key ranks below one that has it.
  EXPECT_EQ(pageNumCompareDict(p2, none, "page"), 1);
}

TEST(TextUtilsTest, CopyThroughA256ByteBuffer) {
  // 255 bytes fit with the terminator in 256. At 256 bytes the result is empty.
  EXPECT_EQ(NSStringCreateWithCFString(std::string(255, 'x')), std::string(255, 'x'));
  EXPECT_EQ(NSStringCreateWithCFString(std::string(256, 'x')), "");
  EXPECT_EQ(NSStringCreateWithCFString("\xE6\x97\xA5"), "\xE6\x97\xA5");
}

}  // namespace
}  // namespace kq::pde
