// The machine's fonts: the measuring font names of the watermark's font
// table reach the URW fonts that have the printer fonts' metrics, and texts
// measure as the printer sets them. Needs fonts-urw-base35 (scripts/setup.sh).
#include <gtest/gtest.h>

#include <string>

#include "pde/platform/fonts.h"
#include "tests/support/case_name.h"

namespace kq::pde {
namespace {

// One LinuxFonts for the whole program: fontconfig's set-up is paid once.
const LinuxFonts& Machine() {
  static const LinuxFonts fonts;
  return fonts;
}

// The file name without folder and extension.
std::string Stem(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct MappingCase {
  const char* name;
  const char* font;  // a name as the font table writes it
  const char* file;  // the URW font file that measures it
};
KQ_CASE_PRINTS_AS_NAME(MappingCase)

class FontMapping : public ::testing::TestWithParam<MappingCase> {};
TEST_P(FontMapping, FamilyAndStyleWordsReachTheMetricCompatibleFont) {
  const MappingCase& c = GetParam();
  EXPECT_TRUE(Machine().IsAvailable(c.font));
  EXPECT_EQ(Stem(Machine().FontFile(c.font)), c.file);
}
INSTANTIATE_TEST_SUITE_P(
    MeasuringFonts, FontMapping,
    ::testing::Values(MappingCase{"courier", "Courier", "NimbusMonoPS-Regular"},
                      MappingCase{"helvetica", "Helvetica", "NimbusSans-Regular"},
                      MappingCase{"times_style_word", "Times Roman", "NimbusRoman-Regular"},
                      MappingCase{"avant_garde_book", "ITC Avant Garde Gothic Book", "URWGothic-Book"},
                      MappingCase{"bookman_demi", "ITC Bookman Demi", "URWBookman-Demi"},
                      MappingCase{"century_schoolbook", "New Century Schoolbook Roman", "C059-Roman"},
                      MappingCase{"palatino", "Palatino Roman", "P052-Roman"},
                      MappingCase{"zapf_chancery_two_style_words", "ITC Zapf Chancery Medium Italic",
                                  "Z003-MediumItalic"},
                      MappingCase{"zapf_dingbats", "ITC Zapf Dingbats", "D050000L"},
                      MappingCase{"symbol", "Symbol", "StandardSymbolsPS"},
                      MappingCase{"times_new_roman_metric_alias", "Times New Roman", "NimbusRoman-Regular"},
                      MappingCase{"arial_style_words_dropped", "Arial Round MT Bold", "NimbusSans-Regular"}),
    CaseName<MappingCase>);

class MissingFont : public ::testing::TestWithParam<const char*> {};
TEST_P(MissingFont, IsNotAvailableAndMeasuresNothing) {
  EXPECT_FALSE(Machine().IsAvailable(GetParam()));
  EXPECT_EQ(Machine().FontFile(GetParam()), "");
  const TextExtent e = Machine().Measure(GetParam(), 72, "DRAFT");
  EXPECT_EQ(e.width, 0);
  EXPECT_EQ(e.height, 0);
}
// Names that only reach fontconfig's generic fallback, in the sans, serif
// and monospace classes, and the empty name.
INSTANTIATE_TEST_SUITE_P(MeasuringFonts, MissingFont,
                         ::testing::Values("Univers 55 Roman", "Albertus MT", "Garamond", "Monaco",
                                           "HeiseiKakuGo-W5-78-RKSJ-H", ""));

struct WidthCase {
  const char* name;
  const char* font;
  const char* text;
  double em;  // the advance width in thousandths of the size, from the printer font's metrics
};
KQ_CASE_PRINTS_AS_NAME(WidthCase)

class TextWidth : public ::testing::TestWithParam<WidthCase> {};
TEST_P(TextWidth, IsTheSumOfThePrinterFontsAdvances) {
  const WidthCase& c = GetParam();
  for (double size : {10.0, 72.0}) {
    EXPECT_NEAR(Machine().Measure(c.font, size, c.text).width, c.em * size / 1000, 1e-9) << size;
  }
}
INSTANTIATE_TEST_SUITE_P(
    PrinterMetrics, TextWidth,
    ::testing::Values(WidthCase{"courier_is_monospaced", "Courier", "DRAFT", 5 * 600},
                      WidthCase{"courier_narrow_letters_too", "Courier", "iiiii", 5 * 600},
                      WidthCase{"helvetica", "Helvetica", "DRAFT", 722 + 722 + 667 + 611 + 611},
                      WidthCase{"helvetica_w", "Helvetica", "W", 944},
                      WidthCase{"helvetica_i", "Helvetica", "i", 222},
                      // The apostrophe is the quoteright of the PostScript encoding.
                      WidthCase{"helvetica_apostrophe", "Helvetica", "'", 222},
                      WidthCase{"times", "Times Roman", "DRAFT", 722 + 667 + 722 + 556 + 611},
                      // A symbol font prints Delta and Omega for these bytes.
                      WidthCase{"symbol_by_its_own_encoding", "Symbol", "DW", 612 + 768},
                      WidthCase{"empty_text", "Helvetica", "", 0}),
    CaseName<WidthCase>);

TEST(TextHeight, ReachesFromTheBaselineToTheHighestInk) {
  const TextExtent caps = Machine().Measure("Helvetica", 100, "DRAFT");
  EXPECT_GT(caps.height, 70);  // Helvetica's capitals stand about 0.72 em
  EXPECT_LT(caps.height, 75);
  const TextExtent small = Machine().Measure("Helvetica", 100, "ace");
  EXPECT_GT(small.height, 45);  // x-height, about 0.52 em
  EXPECT_LT(small.height, 60);
  EXPECT_EQ(Machine().Measure("Helvetica", 100, "   ").height, 0);
  EXPECT_GT(Machine().Measure("Helvetica", 100, "   ").width, 0);
  EXPECT_EQ(Machine().Measure("Helvetica", 0, "DRAFT").width, 0);
}

}  // namespace
}  // namespace kq::pde
