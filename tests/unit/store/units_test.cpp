// Unit conversions: every expected value worked out by hand from the rules.
#include "pde/framework/util/units.h"

#include <gtest/gtest.h>

namespace kq::pde {
namespace {

TEST(UnitsTest, IntToOneDecimalText) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{5, "0.5"}, {127, "12.7"}, {0, "0.0"}, {10, "1.0"}, {-5, "-0.5"}, {-127, "-12.7"}};
  for (const Case& c : cases) EXPECT_EQ(ConvertIntToFloatStr(c.value), c.text) << c.value;
}

TEST(UnitsTest, MillimetreTextToTenths) {
  // At 28 zeros the point is character 30 and is deleted, so "15" reads as tenths. At 29 zeros the
  // point is character 31, and the reading stops at it.
  const std::string z28(28, '0'), z29(29, '0');
  struct Case {
    std::string text;
    int tenths;
  } cases[] = {
      {"297.0", 2970}, {"297", 2970}, {"0.5", 5}, {"", 0}, {"-12.5", -125}, {"abc", 0},
      {z28 + "1.5", 15},  // point is character 30: deleted
      {z29 + "1.5", 10},  // point is character 31: kept, the reading stops at it
  };
  for (const Case& c : cases) EXPECT_EQ(GetMillimetreFromStr(c.text), c.tenths) << c.text;
}

TEST(UnitsTest, MillimetreTextToInchText) {
  struct Case {
    const char* mm;
    const char* inches;
  } cases[] = {
      {"297.0", "11.69"},  // 2970 / 2.54 = 1169.29
      {"25.4", "1.00"},    // 254 / 2.54 = 100.00000015
      {"210", "8.27"},     // 2100 / 2.54 = 826.77
      {"420.0", "16.54"},  // 4200 / 2.54 = 1653.54
      {"1", "0.04"},       // 10 / 2.54 = 3.94
      {"0", "0.00"},
      {"-5", "-0.20"},      // -50 / 2.54 = -19.69: the sign survives a zero integer part
      {"-254", "-10.00"},
  };
  // The tenths are divided by 2.54 and cut to whole hundredths before the point is placed, for
  // example 2970 / 2.54 = 1169.29, which becomes 1169 and then "11.69".
  for (const Case& c : cases) EXPECT_EQ(TransformMillimetreToInchs(c.mm), c.inches) << c.mm;
}

TEST(UnitsTest, PointsToMillimetresAndInches) {
  struct Case {
    double points;
    int decimals, type, result;
    const char* text;
  } cases[] = {
      {595, 1, 1, 2100, "210.0"},  // 5950 * 25.4 / 72 + 5 = 2104.03 → 2100
      {842, 1, 1, 2970, "297.0"},  // 8420 * 25.4 / 72 + 5 = 2975.44 → 2970
      {612, 2, 0, 850, "8.50"},    // 61200 / 72 + 0.5 = 850.5 → 850
      {792, 1, 0, 110, "11.0"},    // 7920 / 72 + 0.5 = 110.5 → 110
      {72, 0, 0, 1, "1"},          // 1.5 → 1
      {3, 2, 0, 4, "0.04"},        // 300 / 72 + 0.5 = 4.67 → 4: below one, the zeros stay
      {1, 1, 1, 0, "0.0"},         // 10 * 25.4 / 72 + 5 = 8.53 → 8 → 0
  };
  for (const Case& c : cases) {
    std::string text;
    // Type 1 gives millimetres in tenths, rounded down to whole millimetres, and type 0 gives
    // inches. The text has the number of decimals asked for.
    EXPECT_EQ(TransformPointByType(&text, c.points, c.decimals, c.type), c.result) << c.points;
    EXPECT_EQ(text, c.text) << c.points;
  }
  std::string untouched = "keep";
  // An unknown type or an overflowing value returns -1 and leaves the text as it was.
  EXPECT_EQ(TransformPointByType(&untouched, 100, 1, 2), -1);
  EXPECT_EQ(TransformPointByType(&untouched, 1e300, 1, 1), -1);
  EXPECT_EQ(untouched, "keep");
}

}  // namespace
}  // namespace kq::pde
