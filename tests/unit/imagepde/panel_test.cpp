// The image options panel through pde-host: the product type from the PPD's
// keywords, the brightness slider's mapping, the RGB correction the job
// gets, the colour mode's constraints, the screen reset and the mailbox rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "host_run.h"
#include "tests/support/case_name.h"

namespace imagetest {
namespace {

// Three script steps, one JSON object per line: open the image options panel, record the window
// once (the record that r.Control(0, …) reads in the tests using this script), then print so the
// run also reports the job's options and marks.
constexpr const char* kOpenShowPrint = "{\"open\": \"ImageOptionsKind\"}\n{\"show\": true}\n{\"print\": true}\n";

struct TypeCase {
  const char* name;
  const char* ppd;
  int productType;  // -1: none found
};
KQ_CASE_PRINTS_AS_NAME(TypeCase)

class ProductType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ProductType, ComesFromTheExactKeywordSet) {
  const TypeCase& c = GetParam();
  // A bare file name is a fixture under the fixtures' ppd directory, e.g. "image_type1.ppd"
  // becomes KQ_FIXTURES_DIR "/ppd/image_type1.ppd"; a value holding a '/' is used as it stands, as
  // for the sample PPD.
  const std::string ppd = std::string(c.ppd).find('/') == std::string::npos ? Fixture(c.ppd) : c.ppd;
  const HostRun r = Host(ppd, kOpenShowPrint);
  ASSERT_EQ(r.status, 0) << r.err;
  const json panel = ImagePanel(r);
  ASSERT_TRUE(panel.is_object()) << r.out;
  // With no type found, the panel record leaves out "product_type" and list 120 stays at 1.
  // Otherwise both carry the case's number, e.g. image_type4.ppd gives 4 in the record and in the
  // list.
  if (c.productType < 0) {
    EXPECT_FALSE(panel.contains("product_type"));
    EXPECT_EQ(r.Control(0, 120)["value"], 1);  // the hidden list keeps its default
  } else {
    EXPECT_EQ(panel["product_type"], c.productType);
    EXPECT_EQ(r.Control(0, 120)["value"], c.productType);
  }
  // List 120 is checked as hidden in both branches, whether or not a type was found.
  EXPECT_TRUE(r.Control(0, 120)["hidden"].get<bool>());
}

// The test name comes from each case's name field. The last case expects -1, so its PPD yields no
// "product_type" and list 120 keeps its default.
INSTANTIATE_TEST_SUITE_P(Ppds, ProductType,
                         ::testing::Values(TypeCase{"Type00_1", "image_type1.ppd", 1},
                                           TypeCase{"Type00_2", "image_type2.ppd", 2},
                                           TypeCase{"Type02", "image_type4.ppd", 4},
                                           TypeCase{"Type03Sample", KQ_SOURCE_DIR "/examples/ppd/kq-c7200-image.ppd", 5},
                                           TypeCase{"OneExtraKeyword", "image_type1_extra.ppd", -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ImagePanel, VariantGivesPanelTypeAndEveryKeyword) {
  const HostRun r = Host(kSamplePpd, kOpenShowPrint);
  ASSERT_EQ(r.status, 0) << r.err;
  const json panel = ImagePanel(r);
  ASSERT_TRUE(panel.is_object()) << r.out;
  EXPECT_EQ(panel["name"], "Image Options");
  EXPECT_EQ(panel["panel_type"], 2);  // Default02
  // The sample PPD's variant is checked to report exactly 26 PPD keywords.
  EXPECT_EQ(panel["ppd_keys"].size(), 26u);
  // Type 1 lacks the RGB and CMYK corrections: their lists are hidden with their titles.
  const HostRun t1 = Host(Fixture("image_type1.ppd"), kOpenShowPrint);
  for (int tag : {107, 207, 108, 208}) EXPECT_TRUE(t1.Control(0, tag)["hidden"].get<bool>()) << tag;
  // List 106 stays visible on type 1, so only the RGB and CMYK lists and their titles are hidden.
  EXPECT_FALSE(t1.Control(0, 106)["hidden"].get<bool>());
}

// The panel is offered only when the bundle has the variant's layout and
// help page: "Default01" names no help suffix, so no "Graphics_.htm".
TEST(ImagePanel, NotOfferedWithoutTheVariantsLayoutAndHelpPage) {
  // This script never opens a panel. The check is only that the offered list comes out empty for
  // this PPD.
  const HostRun r = Host(Fixture("image_without_help_suffix.ppd"), "{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.doc["panels"].empty());
}

TEST(ImagePanel, RestoreDefaultsReturnsControlsAndMarks) {
  // Slider 102, radio 1042 and list 108 are moved off their defaults before Restore. The one show
  // step after it records the restored state.
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"set\": 102, \"value\": 3}\n"
                                     "{\"set\": 1042, \"value\": 1}\n{\"set\": 108, \"value\": 3}\n"
                                     "{\"press\": \"Restore\"}\n{\"show\": true}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Control(0, 102)["value"], 0);
  EXPECT_EQ(r.Control(0, 1041)["value"], 1);
  EXPECT_EQ(r.Control(0, 1042)["value"], 0);
  // 5 is the sample PPD's product type, as the ProductType case "Type03Sample" expects.
  EXPECT_EQ(r.Control(0, 120)["value"], 5);  // the product type stays
  EXPECT_EQ(r.Marked("QZBrightness"), "0");
  EXPECT_EQ(r.Marked("QZCMYKCorrectionSTD"), "Standard");
}

TEST(ImagePanel, BrightnessRangeIsHalfTheChoicesAndTheFirstChoiceIsTheMaximum) {
  // The show step comes before the set, so record 0 still holds the slider's default. The set
  // names the PPD keyword rather than a control tag.
  const HostRun top = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"show\": true}\n"
                                   "{\"set\": \"QZBrightness\", \"value\": 5}\n{\"print\": true}\n");
  ASSERT_EQ(top.status, 0) << top.err;
  const json slider = top.Control(0, 102);
  // Eleven choices give a range of -5 to +5: five steps on each side of the middle default.
  EXPECT_EQ(slider["min"], -5);
  EXPECT_EQ(slider["max"], 5);
  EXPECT_EQ(slider["value"], 0);  // the default choice "0" is the sixth of eleven
  // Setting the keyword to 5 makes the job option "+5", with an explicit sign. Setting control 102
  // to -5 below gives "-5".
  EXPECT_EQ(top.Option("QZBrightness"), "+5");
  const HostRun bottom = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n"
                                      "{\"set\": 102, \"value\": -5}\n{\"print\": true}\n");
  EXPECT_EQ(bottom.Option("QZBrightness"), "-5");
  // Read back from the settings: the marked last choice shows as -5.
  const HostRun back = Host(kSamplePpd, kOpenShowPrint, "QZBrightness=-5");
  EXPECT_EQ(back.Control(0, 102)["value"], -5);
}

struct RgbCase {
  const char* name;
  const char* steps;
  const char* expected;  // the job's QZRGBCorrection
};
KQ_CASE_PRINTS_AS_NAME(RgbCase)

class RgbCorrection : public ::testing::TestWithParam<RgbCase> {};

TEST_P(RgbCorrection, JobGetsTheListOrNone) {
  // Each case's steps go between the open step and the print step, so the empty "BasicGivesNone"
  // case only opens and prints.
  const std::string script = std::string("{\"open\": \"ImageOptionsKind\"}\n") + GetParam().steps + "{\"print\": true}\n";
  const HostRun r = Host(kSamplePpd, script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Marked("QZRGBCorrection"), GetParam().expected);
}

// Radio 1042 turns on the advanced settings and list 107 is then set to 3. Moving colour mode 101
// to 2 afterwards, or never choosing advanced, leaves the job with "None".
INSTANTIATE_TEST_SUITE_P(
    Cases, RgbCorrection,
    ::testing::Values(
        RgbCase{"AdvancedColorTakesTheList", "{\"set\": 1042, \"value\": 1}\n{\"set\": 107, \"value\": 3}\n", "Saturation"},
        RgbCase{"AdvancedBlackGivesNone",
                "{\"set\": 1042, \"value\": 1}\n{\"set\": 107, \"value\": 3}\n{\"set\": 101, \"value\": 2}\n", "None"},
        RgbCase{"BasicGivesNone", "", "None"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ImagePanel, RgbListLeavesOutNoneAndShowsConflictsDisabled) {
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"set\": 106, \"value\": 3}\n"
                                     "{\"set\": 1042, \"value\": 1}\n{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json list = r.Control(0, 107);
  // The list has four items because it leaves out the "None" choice. That is why value 1, the
  // first item, stands for the default below.
  ASSERT_EQ(list["items"].size(), 4u);
  EXPECT_EQ(list["items"][0]["title"], "Perceptual");
  EXPECT_EQ(list["value"], 1);  // "None" is the first choice: the first item is the default
  EXPECT_FALSE(list["items"][3]["enabled"].get<bool>());  // Vivid conflicts with image type Text
}

TEST(ImagePanel, SecondColorModeDisablesRadiosListsAndButton) {
  // Record 0 is taken with colour mode 101 at 2, record 1 after it returns to 1. Advanced radio
  // 1042 stays chosen across both.
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"set\": 1042, \"value\": 1}\n"
                                 "{\"set\": 101, \"value\": 2}\n{\"show\": true}\n"
                                 "{\"set\": 101, \"value\": 1}\n{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Each of these nine tags is disabled in the second colour mode and enabled again when it
  // returns. Controls 110 and 109 below stay enabled in both modes.
  for (int tag : {1041, 1042, 106, 206, 107, 207, 108, 208, 105}) {
    EXPECT_FALSE(r.Control(0, tag)["enabled"].get<bool>()) << tag;
    EXPECT_TRUE(r.Control(1, tag)["enabled"].get<bool>()) << tag;
  }
  EXPECT_TRUE(r.Control(0, 110)["enabled"].get<bool>());
  EXPECT_TRUE(r.Control(0, 109)["enabled"].get<bool>());
}

TEST(ImagePanel, RadiosHideTheirListsAndWriteTheirKeys) {
  // Record 0 shows the basic settings and record 1 shows them after advanced radio 1042 is chosen.
  // The print step writes both radios' ticket keys.
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"show\": true}\n"
                                 "{\"set\": 1042, \"value\": 1}\n{\"show\": true}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.Control(0, 106)["hidden"].get<bool>());
  EXPECT_TRUE(r.Control(0, 107)["hidden"].get<bool>());
  EXPECT_TRUE(r.Control(1, 106)["hidden"].get<bool>());
  EXPECT_FALSE(r.Control(1, 107)["hidden"].get<bool>());
  EXPECT_FALSE(r.Control(1, 108)["hidden"].get<bool>());
  EXPECT_EQ(r.Option("com.korvane.vq.tqa.printsettings.AdvancedSettingRadioBtnTicketKey"), "1");
  EXPECT_EQ(r.Option("com.korvane.vq.tqa.printsettings.BasicSettingRadioBtnTicketKey"), "0");
}

TEST(ImagePanel, UserChangeOfColorModeReturnsTheScreenToItsDefault) {
  // Screen 109 is set to 3 before the colour mode change. The user's change to colour mode then
  // puts it back to 1, and the job is marked "Auto".
  const HostRun user = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"set\": 109, \"value\": 3}\n"
                                    "{\"set\": 101, \"value\": 2}\n{\"show\": true}\n{\"print\": true}\n");
  ASSERT_EQ(user.status, 0) << user.err;
  EXPECT_EQ(user.Control(0, 109)["value"], 1);
  EXPECT_EQ(user.Marked("QZEngineScreen"), "Auto");
  // Values loaded from the settings are no user change.
  const HostRun loaded = Host(kSamplePpd, kOpenShowPrint, "QZColorMode=Black QZEngineScreen=Detail");
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(loaded.Control(0, 109)["value"], 3);
  EXPECT_EQ(loaded.Option("QZEngineScreen"), "Detail");
}

TEST(ImagePanel, MailboxPrintTypeHoldsTheOutputModeAtItsReservedChoice) {
  const std::string key = "com.korvane.vq.tqa.printsettings.PrintTypeTicketKey";
  // Print type 5 in the settings disables output mode controls 103 and 203 and holds the mode at
  // value 2.
  const HostRun mailbox = Host(kSamplePpd, kOpenShowPrint, key + "=5");
  ASSERT_EQ(mailbox.status, 0) << mailbox.err;
  EXPECT_FALSE(mailbox.Control(0, 103)["enabled"].get<bool>());
  EXPECT_FALSE(mailbox.Control(0, 203)["enabled"].get<bool>());
  EXPECT_EQ(mailbox.Control(0, 103)["value"], 2);  // "Out-HighSpeed" from its fifth character
  EXPECT_EQ(mailbox.Option("QZOutputMode"), "HighSpeed");
  const HostRun normal = Host(kSamplePpd, kOpenShowPrint, key + "=1");
  EXPECT_TRUE(normal.Control(0, 103)["enabled"].get<bool>());
  // With print type 1 the controls stay enabled and the job gets no QZOutputMode value.
  EXPECT_EQ(normal.Option("QZOutputMode"), "");
}

// The output mode that the mailbox rule holds at its reserved choice keeps
// its summary line, with that choice, in its place.
TEST(ImagePanel, MailboxSummaryShowsTheReservedOutputMode) {
  // Only a summary step follows the open here. The print type comes through the settings string,
  // as in the test above.
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"summary\": \"ImageOptionsKind\"}\n",
                         "com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=5");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = r.Events("summary");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["summary"]["entries"]["Output Mode"], "High Speed");
  // "order" lists the entry titles in display order. The output mode is checked at the second
  // place.
  const std::vector<std::string> order = s[0]["summary"]["order"];
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[1], "Output Mode");
}

TEST(ImagePanel, SummaryFollowsColorModeAndAdjustment) {
  // A summary is taken in the default colour mode and again after 101 is set to 2.
  // r.Events("summary") returns them in that order.
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"summary\": \"ImageOptionsKind\"}\n"
                                 "{\"set\": 101, \"value\": 2}\n{\"summary\": \"ImageOptionsKind\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> s = r.Events("summary");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0]["summary"]["entries"]["Color Mode"], "Color");
  EXPECT_TRUE(s[0]["summary"]["entries"].contains("Gamma Correction"));
  EXPECT_FALSE(s[0]["summary"]["entries"].contains("Target Paper"));  // basic settings
  EXPECT_FALSE(s[0]["summary"]["entries"].contains("Black Density (Low)"));  // not adjusting
  const std::vector<std::string> order = s[0]["summary"]["order"];
  EXPECT_EQ(std::count(order.begin(), order.end(), "CMYK Color Correction"), 1);  // panel and window share it
  // In the second summary the colour mode reads "Black and White" and the gamma entry is gone.
  EXPECT_EQ(s[1]["summary"]["entries"]["Color Mode"], "Black and White");
  EXPECT_FALSE(s[1]["summary"]["entries"].contains("Gamma Correction"));
}

}  // namespace
}  // namespace imagetest
