// The colour balance and image adjustment windows through pde-host: the
// number fields' keystroke rule, OK and Cancel with the PPD marks, the
// window variants and the rules the panel passes to the window.
#include <gtest/gtest.h>

#include "host_run.h"

namespace imagetest {
namespace {

// Opens the image options panel and presses 110, which the tests below use to bring up the colour
// balance window. Each test appends its own commands after these two.
constexpr const char* kOpenBalance = "{\"open\": \"ImageOptionsKind\"}\n{\"press\": 110}\n";
// Sets 1042 to 1 before pressing 105. The basic-settings test shows that the window's correction
// lists start disabled unless 1042 was set this way first.
constexpr const char* kOpenAdjustment = "{\"open\": \"ImageOptionsKind\"}\n{\"set\": 1042, \"value\": 1}\n{\"press\": 105}\n";

// "4" and "--" are refused as typed text because no whole number from -3 to 3 begins with them,
// while "-2" is kept. The field, its stepper and the printed option all end at -2.
TEST(ColorBalanceWindow, NumberFieldsRefuseWhatNoValueBeginsWith) {
  const HostRun r = Host(kSamplePpd, std::string(kOpenBalance) +
                                     "{\"set\": 3101, \"value\": 1}\n"
                                     "{\"set\": 3500, \"value\": \"4\"}\n"
                                     "{\"set\": 3500, \"value\": \"--\"}\n"
                                     "{\"set\": 3500, \"value\": \"-2\"}\n"
                                     "{\"show\": true}\n{\"press\": \"OK\"}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the two refused strings raise events; the accepted "-2" raises none.
  const std::vector<json> refused = r.Events("refused");
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0]["refused"]["text"], "4");
  EXPECT_EQ(refused[1]["refused"]["text"], "--");
  // Field 3500 holds text and stepper 3600 holds a number, so the same value is compared once as
  // "-2" and once as -2.
  EXPECT_EQ(r.Control(0, 3500)["value"], "-2");
  EXPECT_EQ(r.Control(0, 3600)["value"], -2);
  EXPECT_EQ(r.Option("QZColorDensityBlackLow"), "-2");
  EXPECT_EQ(r.Option("QZColorBalanceAdjustment"), "True");
}

// A lone "-" is accepted while typing because it begins valid values, but OK then raises one alert
// and leaves the window up; after "1" is entered, OK closes it.
TEST(ColorBalanceWindow, OkKeepsTheWindowOpenWhileAFieldIsIncomplete) {
  const HostRun r = Host(kSamplePpd, std::string(kOpenBalance) +
                                     "{\"set\": 3101, \"value\": 1}\n"
                                     "{\"set\": 3510, \"value\": \"-\"}\n"
                                     "{\"press\": \"OK\"}\n{\"show\": true}\n"
                                     "{\"set\": 3510, \"value\": \"1\"}\n{\"press\": \"OK\"}\n{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.Events("alert").size(), 1u);
  EXPECT_EQ(r.Events("alert")[0]["alert"]["informative"], "Enter a whole number from -3 to 3.");
  const std::vector<json> shown = r.Events("window");
  // Each show records the front window: first the balance window's title, still open after the
  // refused OK, then the panel's identifier after the accepted one.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["window"], "Color Balance Window Title String");
  EXPECT_EQ(shown[1]["window"], "com.korvane.vq.q27.pde.ImageOptionsKind");
}

TEST(ColorBalanceWindow, AdjustOffDisablesAndTargetColorShowsOnlyItsControls) {
  const HostRun r = Host(kSamplePpd, std::string(kOpenBalance) + "{\"show\": true}\n{\"set\": 3101, \"value\": 1}\n"
                                                             "{\"set\": 3102, \"value\": 3}\n{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Snapshot 0 is taken before 3101 is set, so all five controls are disabled there; snapshot 1
  // follows both sets.
  for (int tag : {3102, 3000, 3500, 3600, 3201}) EXPECT_FALSE(r.Control(0, tag)["enabled"].get<bool>()) << tag;
  // Magenta chosen: its three steppers and fields shown, the nine others hidden.
  for (int range = 0; range < 3; ++range) {
    // Fields sit at 3500 and steppers at 3600, with ten tags per range and one per colour. With
    // 3102 set to 3, only colour index 2 stays visible in each range, for example 3512 and 3612 in
    // range 1.
    for (int color = 0; color < 4; ++color) {
      const bool shown = color == 2;
      EXPECT_EQ(r.Control(1, 3600 + 10 * range + color)["hidden"].get<bool>(), !shown) << range << color;
      EXPECT_EQ(r.Control(1, 3500 + 10 * range + color)["hidden"].get<bool>(), !shown) << range << color;
    }
  }
  EXPECT_TRUE(r.Control(1, 3000)["enabled"].get<bool>());
}

// Cancel puts back the marks of the opening: a cancelled change never
// reaches the job.
TEST(ColorBalanceWindow, CancelRestoresThePpdMarks) {
  // A raised density is cancelled, the window is reopened with 110 and cancelled again. Marks and
  // controls are back at 0 and "False", and the printed job carries no density value.
  const HostRun r = Host(kSamplePpd, std::string(kOpenBalance) +
                                     "{\"set\": 3101, \"value\": 1}\n{\"set\": 3600, \"value\": 3}\n"
                                     "{\"press\": \"Cancel\"}\n{\"press\": 110}\n{\"show\": true}\n"
                                     "{\"press\": \"Cancel\"}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Marked("QZColorBalanceAdjustment"), "False");
  EXPECT_EQ(r.Marked("QZColorDensityBlackLow"), "0");
  EXPECT_EQ(r.Control(0, 3101)["value"], 0);
  EXPECT_EQ(r.Control(0, 3600)["value"], 0);
  EXPECT_EQ(r.Option("QZColorDensityBlackLow"), "");
}

// A density stepper set to the value it shows is an arrow pressed at the
// end of its range: it beeps and changes nothing.
TEST(ColorBalanceWindow, StepperSetToItsShownValueBeeps) {
  // Counting the script's commands from one: the fourth sets the stepper to the 0 it already
  // shows, and the sixth repeats the fifth's 3. Only those two beep.
  const HostRun r = Host(kSamplePpd, std::string(kOpenBalance) +
                                     "{\"set\": 3101, \"value\": 1}\n"
                                     "{\"set\": 3600, \"value\": 0}\n"
                                     "{\"set\": 3600, \"value\": 3}\n"
                                     "{\"set\": 3600, \"value\": 3}\n"
                                     "{\"show\": true}\n{\"press\": \"OK\"}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<int> beeps;
  for (const json& e : r.Events("beep")) beeps.push_back(e["line"].get<int>());
  EXPECT_EQ(beeps, (std::vector<int>{4, 6}));
  EXPECT_EQ(r.Control(0, 3600)["value"], 3);
  EXPECT_EQ(r.Control(0, 3500)["value"], "3");
  // The mark for a positive density carries a plus sign, "+3", while the field shows plain "3".
  EXPECT_EQ(r.Marked("QZColorDensityBlackLow"), "+3");
}

// Restore resets 3101 and the density 3610 to 0 before OK, so the marks after OK are "0" and
// "False" and field 3510 shows "0".
TEST(ColorBalanceWindow, RestoreDefaultsReturnsEveryDensity) {
  const HostRun r = Host(kSamplePpd, std::string(kOpenBalance) +
                                         "{\"set\": 3101, \"value\": 1}\n{\"set\": 3610, \"value\": 2}\n"
                                         "{\"press\": \"Restore\"}\n{\"show\": true}\n{\"press\": \"OK\"}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Control(0, 3101)["value"], 0);
  EXPECT_EQ(r.Control(0, 3610)["value"], 0);
  EXPECT_EQ(r.Control(0, 3510)["value"], "0");
  EXPECT_EQ(r.Marked("QZColorDensityBlackMid"), "0");
  EXPECT_EQ(r.Marked("QZColorBalanceAdjustment"), "False");
}

// The window's changes to 505, 503 and 507 are dropped by Cancel, leaving the three marks at the
// values they had before the window opened.
TEST(ImageAdjustmentWindow, CancelRestoresThePpdMarks) {
  const HostRun r = Host(kSamplePpd, std::string(kOpenAdjustment) +
                                     "{\"set\": 505, \"value\": 3}\n{\"set\": 503, \"value\": 1}\n"
                                     "{\"set\": 507, \"value\": 1}\n{\"press\": \"Cancel\"}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Marked("QZCMYKCorrectionSTD"), "Standard");
  EXPECT_EQ(r.Marked("QZRGBGammaCorrection"), "Gamma22");
  EXPECT_EQ(r.Marked("QZBlackOverprint"), "False");
}

// 109 is set on the panel before the window opens. On OK, the window's choices in 501 and 505 are
// copied into the panel's 107 and 108.
TEST(ImageAdjustmentWindow, OkCopiesTheCorrectionsIntoThePanel) {
  const HostRun ok = Host(kSamplePpd, std::string("{\"open\": \"ImageOptionsKind\"}\n{\"set\": 109, \"value\": 2}\n") +
                                      "{\"set\": 1042, \"value\": 1}\n{\"press\": 105}\n"
                                      "{\"set\": 501, \"value\": 2}\n{\"set\": 505, \"value\": 1}\n"
                                      "{\"show\": true}\n{\"press\": \"OK\"}\n{\"show\": true}\n{\"print\": true}\n");
  ASSERT_EQ(ok.status, 0) << ok.err;
  // CMYK "None" disabled the target paper in the window.
  EXPECT_FALSE(ok.Control(0, 506)["enabled"].get<bool>());
  EXPECT_FALSE(ok.Control(0, 516)["enabled"].get<bool>());
  // Snapshot 1 is the panel after OK, holding 2 and 1 as chosen in 501 and 505.
  EXPECT_EQ(ok.Control(1, 107)["value"], 2);
  EXPECT_EQ(ok.Control(1, 108)["value"], 1);
  EXPECT_EQ(ok.Control(1, 109)["value"], 1);  // an RGB change returns the screen to its default
  EXPECT_EQ(ok.Option("QZRGBCorrection"), "Colorimetric");
  EXPECT_EQ(ok.Option("QZCMYKCorrectionSTD"), "None");
}

// Basic settings disable RGB correction, input profile, colour temperature,
// CMYK correction and target paper with their titles; gamma correction stays.
TEST(ImageAdjustmentWindow, BasicSettingsDisableTheWindowsListsButGamma) {
  // The first opening comes without 1042 set, so snapshot 0 shows the lists disabled. After
  // Cancel, 1042 is set to 1 and the window reopened, so snapshot 1 shows them enabled.
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"press\": 105}\n{\"show\": true}\n"
                                 "{\"press\": \"Cancel\"}\n{\"set\": 1042, \"value\": 1}\n{\"press\": 105}\n{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (int tag : {501, 502, 504, 505, 506, 511, 512, 514, 515, 516}) {
    EXPECT_FALSE(r.Control(0, tag)["enabled"].get<bool>()) << tag;
    EXPECT_TRUE(r.Control(1, tag)["enabled"].get<bool>()) << tag;
  }
  for (int tag : {503, 513, 507}) EXPECT_TRUE(r.Control(0, tag)["enabled"].get<bool>()) << tag;
}

// The window's product type list is hidden and keeps the type, however
// often the window opens.
TEST(ImageAdjustmentWindow, ProductTypeListStaysHiddenWithTheType) {
  // The window is opened, cancelled and reopened; on the second opening the hidden list 520 still
  // holds 5.
  const HostRun r = Host(kSamplePpd, std::string(kOpenAdjustment) +
                                     "{\"press\": \"Cancel\"}\n{\"press\": 105}\n{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.Control(0, 520)["hidden"].get<bool>());
  EXPECT_EQ(r.Control(0, 520)["value"], 5);
}

// One PPD and the controls the adjustment window built from it must show.
struct VariantCase {
  const char* name;
  const char* ppd;
  int checkTag;    // the window's check box, 0 for none
  // Whether the target-paper controls 506 and 516 are hidden.
  bool paperHidden;
};

class AdjustmentVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(AdjustmentVariant, WindowFollowsThePpd) {
  const VariantCase& c = GetParam();
  // A name with no slash is a fixture file found through Fixture; a value with a slash, like the
  // example under KQ_SOURCE_DIR, is used as a path.
  const std::string ppd = std::string(c.ppd).find('/') == std::string::npos ? Fixture(c.ppd) : c.ppd;
  const HostRun r = Host(ppd, std::string(kOpenAdjustment) + "{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Of 507 and 508, only the tag equal to checkTag may exist. With checkTag 0, both must be
  // absent.
  for (int tag : {507, 508}) EXPECT_EQ(r.Control(0, tag).is_null(), tag != c.checkTag) << tag;
  EXPECT_EQ(r.Control(0, 506)["hidden"].get<bool>(), c.paperHidden);
  EXPECT_EQ(r.Control(0, 516)["hidden"].get<bool>(), c.paperHidden);
}

// Each case is named by its name field, so a run reads as, for example,
// Ppds/AdjustmentVariant.WindowFollowsThePpd/BlackOverprint.
INSTANTIATE_TEST_SUITE_P(Ppds, AdjustmentVariant,
                         ::testing::Values(VariantCase{"BlackOverprint", KQ_SOURCE_DIR "/examples/ppd/kq-c7200-image.ppd", 507, false},
                                           VariantCase{"InvalidateColorProfileOnly", "image_type2.ppd", 508, true},
                                           VariantCase{"Type02HidesTargetPaper", "image_type4.ppd", 0, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace imagetest
