// Decomposition mode's feature mapping: the table lookup, and the lines a
// job's feature comments produce in order on colour, monochrome and other
// devices (defaults and resolution once per job, halftone sets).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "filter/features/feature_mapping.h"
#include "tests/unit/features/job_under_test.h"
#include "tests/unit/features/temp_ppd.h"

namespace kq::test {
namespace {

std::string ExamplePpd(const char* name) { return std::string(KQ_SOURCE_DIR) + "/examples/ppd/" + name; }

// One lookup: a keyword as it appears in a PPD feature comment, with its leading asterisk, a
// choice, and the PJL line expected.
struct LookupCase {
  const char* name;
  const char* keyword;
  const char* choice;
  const char* expected;  // nullptr: no line
  friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }
};

class FeatureLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FeatureLookup, FindsTheLineOfKeywordAndChoice) {
  const LookupCase& c = GetParam();
  const char* line = GetThePJLCommandfromKeywordsandMarkedValue(c.keyword, c.choice);
  if (c.expected == nullptr) {
    // Streams the line on failure so that the unexpected line is shown.
    EXPECT_EQ(line, nullptr) << line;
  } else {
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line, c.expected);
  }
}

// Keyword and choice must match exactly: the keyword needs its asterisk, the choice its case, and
// density choices their sign, +2 and not 2. Density choices -3 to +3 map to levels 0 to 6, so 0
// gives 3 and +2 gives 5. The table spells the brightness keyword QZBrightnes, so QZBrightness
// finds no row. OutputMode resolutions have no row; their lines come from OutputPJLForFeature.
INSTANTIATE_TEST_SUITE_P(
    Rows, FeatureLookup,
    ::testing::Values(
        LookupCase{"trap_on", "*QZSetTrapMode", "True", "@PJL SET JOBATTR=\"@TRAP=ON\"\n"},
        LookupCase{"brightness_dark5", "*QZBrightnes", "Dark5", "@PJL SET JOBATTR=\"@PSBR=-5\"\n"},
        LookupCase{"brightness_two_s_is_unknown", "*QZBrightness", "Normal", nullptr},
        LookupCase{"gamma_dark", "*QZRGBBCorrection", "Dark", "@PJL SET JOBATTR=\"@RGBG=22\"\n"},
        LookupCase{"toner_saver_ppd_choice", "*QZTonerSaver", "True", "@PJL SET ECONOMODE=ON\n"},
        LookupCase{"output_mode_high_speed", "*QZOutputMode", "HighSpeed", "@PJL SET BITSPERPIXEL=1\n"},
        LookupCase{"output_mode_resolution_has_no_row", "*QZOutputMode", "1200x1200", nullptr},
        LookupCase{"cyan_low_minus3", "*QZColorDensityCyanLow", "-3", "@PJL SET JOBATTR=\"@AJCL=0\"\n"},
        LookupCase{"magenta_mid_0", "*QZColorDensityMagentaMid", "0", "@PJL SET JOBATTR=\"@AJMM=3\"\n"},
        LookupCase{"black_mid_plus2", "*QZColorDensityBlackMid", "+2", "@PJL SET JOBATTR=\"@AJKM=5\"\n"},
        LookupCase{"yellow_high_plus3", "*QZColorDensityYellowHigh", "+3", "@PJL SET JOBATTR=\"@AJYH=6\"\n"},
        LookupCase{"density_without_sign", "*QZColorDensityBlackMid", "2", nullptr},
        LookupCase{"keyword_without_asterisk", "QZColorDensityBlackMid", "+2", nullptr},
        LookupCase{"choice_case_matters", "*Smoothing", "true", nullptr},
        LookupCase{"unknown_keyword", "*PageSize", "A4", nullptr}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Each table row must be found by its own keyword, with an asterisk put in front, and its own
// choice, and the lookup must answer that row's line, so an earlier row with the same keyword and
// choice would fail here.
TEST(FeatureLookup, EveryRowIsFoundByItsOwnKeywordAndChoice) {
  for (const FeatureMappingRow& row : FeaturePPDKeyNameandMarkedValuetoPJLCommand) {
    const std::string keyword = "*" + std::string(row.keyword);
    const std::string choice(row.choice);
    EXPECT_EQ(GetThePJLCommandfromKeywordsandMarkedValue(keyword.c_str(), choice.c_str()), row.line)
        << row.keyword << " " << row.choice;
  }
}

using Comments = std::vector<std::pair<const char*, const char*>>;

// The feature comments of one job, fed in order, and the whole text they must write together.
struct SequenceCase {
  const char* name;
  std::string ppd;  // a path, or "body:" followed by a PPD body for a temporary PPD
  Comments comments;
  const char* expected;
  friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

// A colour device whose PPD lacks QZBrightnes and QZTonerSaver.
const std::string kColourWithoutBrightnessAndToner =
    "body:*ColorDevice: True\n" + PickOne("QZSetTrapMode", "False", {"False", "True"}) +
    PickOne("QZGrayBalance", "False", {"False", "True"}) + PickOne("QZRGBInputProfile", "SRGB", {"SRGB", "AdobeRGB"}) +
    PickOne("QZRGBBCorrection", "Dark", {"Off", "Dark"});

// Default lines for the trap, gray balance, brightness, input profile and gamma options, in the
// order PPDKeyArray writes them.
constexpr const char* kProductionDefaults =
    "@PJL SET JOBATTR=\"@TRAP=OFF\"\n@PJL SET JOBATTR=\"@GRGU=OFF\"\n@PJL SET JOBATTR=\"@PSBR=0\"\n"
    "@PJL SET JOBATTR=\"@RGBP=SRGB\"\n@PJL SET JOBATTR=\"@RGBG=22\"\n";

class FeatureComments : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(FeatureComments, WriteTheirLinesInOrder) {
  const SequenceCase& c = GetParam();
  // A ppd starting with body: is written to a temporary file after its five-character prefix is
  // dropped; otherwise it is a path, and the empty string means no PPD.
  const bool temporary = c.ppd.starts_with("body:");
  TempPpd ppd(temporary ? c.ppd.substr(5) : "");
  JobUnderTest t;
  t.job.ppd.SetPath(temporary ? ppd.path() : c.ppd);
  // Every comment goes through OutputPJLForFeature on the same job, so whether the defaults or a
  // resolution were already written carries over from one call to the next.
  for (const auto& [keyword, choice] : c.comments) OutputPJLForFeature(t.job, keyword, choice);
  EXPECT_EQ(t.Out(), c.expected);
  // The PPD may be parsed at most once across all the comments of a job.
  EXPECT_LE(t.job.ppd.parseCount(), 1);
}

// On a colour device the first comment, even one that maps to nothing, is preceded by the default
// lines for the PPDKeyArray keys the PPD lacks, here brightness and toner saver, and they are not
// written again. The first OutputMode resolution writes RESOLUTION, BITSPERPIXEL=1 and the raster
// line, and later resolutions write nothing. QZHalftone writes its trapping and screen lines on a
// monochrome device and nothing on a colour one. A device that is neither, or no PPD at all, gets
// table lines only.
INSTANTIATE_TEST_SUITE_P(
    Jobs, FeatureComments,
    ::testing::Values(
        SequenceCase{"defaults_once_before_the_first_table_line",
                     kColourWithoutBrightnessAndToner,
                     {{"*QZSetTrapMode", "True"}, {"*Smoothing", "True"}, {"*QZBrightnes", "Dark1"}},
                     "@PJL SET JOBATTR=\"@PSBR=0\"\n@PJL SET ECONOMODE=OFF\n"
                     "@PJL SET JOBATTR=\"@TRAP=ON\"\n@PJL SET RET=ON\n@PJL SET JOBATTR=\"@PSBR=-1\"\n"},
        SequenceCase{"defaults_even_when_no_comment_maps",
                     kColourWithoutBrightnessAndToner,
                     {{"*PageSize", "A4"}, {"*PageSize", "A4"}},
                     "@PJL SET JOBATTR=\"@PSBR=0\"\n@PJL SET ECONOMODE=OFF\n"},
        SequenceCase{"resolution_1200_once_and_no_table_line",
                     ExamplePpd("kq-p9100-production.ppd"),
                     {{"*QZOutputMode", "1200x1200"}, {"*QZOutputMode", "600x600"}, {"*QZColorDensityBlackMid", "+2"}},
                     "@PJL SET JOBATTR=\"@TRAP=OFF\"\n@PJL SET JOBATTR=\"@GRGU=OFF\"\n@PJL SET JOBATTR=\"@PSBR=0\"\n"
                     "@PJL SET JOBATTR=\"@RGBP=SRGB\"\n@PJL SET JOBATTR=\"@RGBG=22\"\n"
                     "@PJL SET RESOLUTION=1200\n@PJL SET BITSPERPIXEL=1\n@PJL SET JOBATTR=\"@DRDM=RASTER\"\n"
                     "@PJL SET JOBATTR=\"@AJKM=5\"\n"},
        SequenceCase{"resolution_lines_when_first_known",
                     "body:*% no ColorDevice\n",
                     {{"*QZTonerSaver", "Mode2"}, {"*QZOutputMode", "600x600"}, {"*QZOutputMode", "HighSpeed"}},
                     "@PJL SET ECONOMODE=MODE2\n"
                     "@PJL SET RESOLUTION=600\n@PJL SET BITSPERPIXEL=1\n@PJL SET JOBATTR=\"@DRDM=RASTER\"\n"
                     "@PJL SET BITSPERPIXEL=1\n"},
        SequenceCase{"keyword_without_asterisk_does_nothing",
                     "body:*% no ColorDevice\n",
                     {{"QZOutputMode", "1200x1200"}, {"QZTonerSaver", "Mode2"}},
                     ""},
        SequenceCase{"halftone_sets_on_a_monochrome_device",
                     ExamplePpd("kq-m3000-legacy.ppd"),
                     {{"*QZHalftone", "Gradation"}, {"*QZHalftone", "Coarse"}, {"*QZHalftone", "Fineness"}},
                     "@PJL SET JOBATTR=\"@TTRC=66\"\n@PJL SET JOBATTR=\"@GTRC=66\"\n@PJL SET JOBATTR=\"@ITRC=66\"\n"
                     "@PJL SET JOBATTR=\"@TSCR=66\"\n@PJL SET JOBATTR=\"@GSCR=66\"\n@PJL SET JOBATTR=\"@ISCR=66\"\n"
                     "@PJL SET JOBATTR=\"@TTRC=64\"\n@PJL SET JOBATTR=\"@GTRC=64\"\n@PJL SET JOBATTR=\"@ITRC=64\"\n"
                     "@PJL SET JOBATTR=\"@TSCR=64\"\n@PJL SET JOBATTR=\"@GSCR=64\"\n@PJL SET JOBATTR=\"@ISCR=64\"\n"},
        SequenceCase{"halftone_ignored_on_a_colour_device",
                     ExamplePpd("kq-p9100-production.ppd"),
                     {{"*QZHalftone", "Fineness"}},
                     kProductionDefaults},
        SequenceCase{"other_device_value_maps_only",
                     "body:*ColorDevice: Maybe\n",
                     {{"*QZHalftone", "Fineness"}, {"*Smoothing", "True"}},
                     "@PJL SET RET=ON\n"},
        SequenceCase{"no_ppd_maps_only", "", {{"*QZGrayBalance", "True"}},
                     "@PJL SET JOBATTR=\"@GRGU=TEXTGRAPHICS\"\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Writes the default line for each PPDKeyArray key that the given PPD does not define; this sample
// defines QZTonerSaver, so the ECONOMODE default is left out.
TEST(FeatureComments, ThePpdKeyArrayLeavesOutDefinedOptions) {
  JobUnderTest t;
  t.job.ppd.SetPath(ExamplePpd("kq-c4500-utf8.ppd"));  // defines QZTonerSaver only
  OutputPJLCommandForPPDKeyArray(t.job, PPDKeyArray, kPPDKeyArrayCount, t.job.ppd.Get());
  EXPECT_EQ(t.Out(), kProductionDefaults);
}

}  // namespace
}  // namespace kq::test
