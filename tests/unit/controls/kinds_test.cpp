// The texts of the later control kinds: a clock's "HH:MM" read back from
// its fixed positions, a colour's three numbers, and the values put into a
// message's "[n]" marks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pde/framework/controls/clock_control.h"
#include "pde/framework/controls/color_well.h"
#include "pde/framework/controls/message_alert.h"
#include "tests/support/case_name.h"

namespace kq::pde {
namespace {

// Each case gives the text handed to the clock and the minutes expected when it is accepted;
// nullopt means ConvertFromPreferenceString returns false and the value stays at the default of 9
// * 60 = 540.
struct ClockCase {
  const char* name;
  const char* text;
  std::optional<int32_t> minutes;  // none: refused, the value stays
};
KQ_CASE_PRINTS_AS_NAME(ClockCase)

class ClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, ReadsHourAndMinuteFromTheirPositions) {
  ClockControlEMF clock;
  // The second field, 9 * 60, is the value that SetControlValueToDefault installs on the next
  // lines and that any refused text leaves in place.
  const ClockIniData ini = {0, 9 * 60, -1, nullptr};
  clock.CreateControl(nullptr, &ini, nullptr, nullptr, PreferenceScope::CurrentUser);
  clock.InitializeCtrl(nullptr, nullptr);
  clock.SetControlValueToDefault();
  // The parse result must match whether the case expects minutes, so an accepted text and a
  // refused one are both checked.
  EXPECT_EQ(clock.ConvertFromPreferenceString(GetParam().text), GetParam().minutes.has_value());
  EXPECT_EQ(clock.Value(), GetParam().minutes.value_or(9 * 60));
  std::string back;
  ASSERT_TRUE(clock.ConvertToPreferenceString(&back));
  // The text written back is always TimeText of the value, not the input: "07.05" reads as 7 * 60
  // + 5 = 425 and comes back as TimeText(425).
  EXPECT_EQ(back, ClockControlEMF::TimeText(clock.Value()));
}

// Hour and minute are read from fixed positions. "AnySeparator" shows the third character is not
// checked, and "OneDigitHour" is refused because "7:05" puts the hour digits out of place.
INSTANTIATE_TEST_SUITE_P(Texts, ClockText,
                         ::testing::Values(ClockCase{"Plain", "07:05", 7 * 60 + 5}, ClockCase{"Midnight", "00:00", 0},
                                           ClockCase{"LastMinute", "23:59", 23 * 60 + 59},
                                           ClockCase{"AnySeparator", "07.05", 7 * 60 + 5},
                                           ClockCase{"HourPast23", "24:00", std::nullopt},
                                           ClockCase{"MinutePast59", "12:60", std::nullopt},
                                           ClockCase{"OneDigitHour", "7:05", std::nullopt},
                                           ClockCase{"Empty", "", std::nullopt}),
                         [](const auto& c) { return std::string(c.param.name); });

// ColorText writes the shortest form of each number, so 1 becomes "1". A parse is refused for a
// wrong count, a comma separator, a value outside 0 to 1, a trailing space, or nan.
TEST(ColorText, ShortestNumbersRoundTripAndOutOfRangeIsRefused) {
  EXPECT_EQ(ColorWellEMF::ColorText({0.1, 0.5, 1}), "0.1 0.5 1");
  const std::optional<api::Rgb> c = ColorWellEMF::ParseColorText("0.1 0.5 1");
  ASSERT_TRUE(c);
  EXPECT_EQ(*c, (api::Rgb{0.1, 0.5, 1}));
  for (const char* bad : {"0.1 0.5", "0.1 0.5 1 0", "0.1,0.5,1", "0 0 1.5", "-0.1 0 0", "0 0 1 ", "nan 0 0"})
    EXPECT_FALSE(ColorWellEMF::ParseColorText(bad)) << bad;
}

// Each "[n]" takes the next argument in order, and inserted text is not searched again. With
// {"[n]", "x"}, the first mark becomes a literal "[n]" and the second becomes "x". Marks beyond
// the arguments stay as they are; arguments beyond the marks are dropped.
TEST(MessageArgs, FillTheMarksInOrderAndOnlyOnce) {
  const std::vector<std::string> one = {"12"};
  const std::vector<std::string> two = {"[n]", "x"};
  EXPECT_EQ(FillMessageArgs("Between [n] and 99.", one), "Between 12 and 99.");
  EXPECT_EQ(FillMessageArgs("[n] of [n]", one), "12 of [n]");
  EXPECT_EQ(FillMessageArgs("[n] then [n].", two), "[n] then x.");
  EXPECT_EQ(FillMessageArgs("No marks.", two), "No marks.");
}

}  // namespace
}  // namespace kq::pde
