// The options line pde-host prints: quoting that cupsParseOptions reads back
// to the same pairs, settings in key order, changed PPD options in PPD order.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "pde/host/session/options_line.h"

namespace kq::pde::host {
namespace {

struct LineCase {
  const char* name;
  const char* value;
  const char* written;
};

class Quoting : public ::testing::TestWithParam<LineCase> {};

TEST_P(Quoting, ValueIsQuotedOnlyWhereNeededAndReadsBack) {
  // There is one key "k" per case, so the whole line is "k=" followed by the written form.
  const OptionList options = {{"k", GetParam().value}};
  const std::string line = FormatOptionsLine(options);
  EXPECT_EQ(line, std::string("k=") + GetParam().written);
  cups_option_t* parsed = nullptr;
  // The line is read back with cupsParseOptions, which must give exactly one option holding the
  // original value. The quoting is thus checked against the CUPS reader itself.
  const int n = cupsParseOptions(line.c_str(), 0, &parsed);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(cupsGetOption("k", n, parsed), GetParam().value);
  cupsFreeOptions(n, parsed);
}

// Empty, blank, apostrophe and non-ASCII values get double quotes, with inner quotes and
// backslashes escaped. Base64 characters such as / + = are written bare.
INSTANTIATE_TEST_SUITE_P(Values, Quoting,
                         ::testing::Values(LineCase{"Plain", "abc", "abc"}, LineCase{"Empty", "", "\"\""},
                                           LineCase{"Blank", "a b", "\"a b\""},
                                           LineCase{"Quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
                                           LineCase{"Apostrophe", "it's", "\"it's\""},
                                           LineCase{"Backslash", "a\\b", "\"a\\\\b\""},
                                           LineCase{"NonAscii", "caf\xC3\xA9", "\"caf\xC3\xA9\""},
                                           LineCase{"Base64", "ab/c+d==", "ab/c+d=="}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(OptionsLine, ControlBytesAndBadKeysAreLeftOutAndNamed) {
  HeadlessPrintSettings settings;
  settings.SetValue("b", "2", false);
  settings.SetValue("a", "1", false);
  settings.SetValue("tab", "x\ty", false);
  settings.SetValue("bad key", "v", false);
  std::vector<std::string> skipped;
  // Settings come out in key order, so a comes before b although b was set first. The value with a
  // tab and the key with a blank are left out, and their keys are listed in skipped in sorted
  // order.
  const OptionList options = CollectJobOptions(settings, nullptr, &skipped);
  EXPECT_EQ(FormatOptionsLine(options), "a=1 b=2");
  EXPECT_EQ(skipped, (std::vector<std::string>{"bad key", "tab"}));
}

TEST(OptionsLine, ChangedPpdOptionsFollowInPpdOrderWithoutPageRegion) {
  ppd_file_t* ppd = ppdOpenFile(KQ_FIXTURES_DIR "/ppd/panel_controls.ppd");
  ASSERT_NE(ppd, nullptr);
  // Defaults are marked first, and only the three options changed afterwards appear in the line.
  ppdMarkDefaults(ppd);
  ppdMarkOption(ppd, "QZDensity", "5");
  ppdMarkOption(ppd, "PageSize", "Letter");  // also marks PageRegion
  ppdMarkOption(ppd, "QZColorMode", "Color");
  HeadlessPrintSettings settings;
  settings.SetValue("z", "1", false);
  const OptionList options = CollectJobOptions(settings, ppd, nullptr);
  // Settings come first, then the PPD options in the PPD's own order rather than the order they
  // were marked. PageRegion is not listed.
  EXPECT_EQ(FormatOptionsLine(options), "z=1 PageSize=Letter QZColorMode=Color QZDensity=5");
  ppdClose(ppd);
}

}  // namespace
}  // namespace kq::pde::host
