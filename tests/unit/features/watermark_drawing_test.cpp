// The watermark's start point, its drawing lines and their number format.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "filter/features/watermark.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// A4 portrait, a 200 x 40 box, no offsets.
PsOptionWatermark A4(int32_t angle, int32_t orientation = 1) {
  // An A4 page in points, 595 by 842, whose centre is (297.5, 421). The box is 200 by 40, half of
  // which is (100, 20).
  PsOptionWatermark w;
  w.paperWidth = 595;
  w.paperHeight = 842;
  w.orientation = orientation;
  w.angle = angle;
  w.width = 200.0f;
  w.height = 40.0f;
  return w;
}

struct PositionCase {
  const char* name;
  PsOptionWatermark w;
  float hOffset;
  float vOffset;
  double x;
  double y;
};
KQ_CASE_PRINTS_AS_NAME(PositionCase)
std::string CaseName(const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; }

// kR is both the sine and the cosine of 45 degrees, used by the diagonal rows.
const double kR = M_SQRT1_2;
class WatermarkPosition : public ::testing::TestWithParam<PositionCase> {};
// x and y start at -1, so a call that leaves them unset fails against any expected position other
// than (-1, -1).
TEST_P(WatermarkPosition, CentresTheRotatedBoxOnThePage) {
  const PositionCase& c = GetParam();
  float x = -1.0f;
  float y = -1.0f;
  GetWatermarkPostion(c.w, x, y, c.hOffset, c.vOffset);
  EXPECT_NEAR(x, c.x, 1e-3);
  EXPECT_NEAR(y, c.y, 1e-3);
}
// The start point is the centre minus the half box rotated by the angle. At 0 degrees this is
// (297.5 - 100, 421 - 20) = (197.5, 401). At 90 degrees it is (297.5 + 20, 421 - 100).
// Orientations 2 and 4 use the centre (421, 297.5), and orientation 7 uses (0, 0). Offsets are
// added to the result. For angles above 360 or below 0 the result is the offsets alone.
INSTANTIATE_TEST_SUITE_P(
    Angles, WatermarkPosition,
    ::testing::Values(
        PositionCase{"a4_angle_0", A4(0), 0, 0, 197.5, 401.0},
        PositionCase{"a4_angle_45", A4(45), 0, 0, 297.5 - (kR * 100 - kR * 20), 421 - (kR * 20 + kR * 100)},
        PositionCase{"a4_angle_90", A4(90), 0, 0, 297.5 + 20, 421 - 100},
        PositionCase{"a4_angle_135", A4(135), 0, 0, 297.5 + (kR * 20 + kR * 100), 421 - (kR * 100 - kR * 20)},
        PositionCase{"a4_angle_180", A4(180), 0, 0, 297.5 + 100, 421 + 20},
        PositionCase{"a4_angle_270", A4(270), 0, 0, 297.5 - 20, 421 + 100},
        PositionCase{"a4_angle_360", A4(360), 0, 0, 297.5 - 100, 421 - 20},
        PositionCase{"orientation_2_swaps_the_centre", A4(0, 2), 0, 0, 421 - 100, 297.5 - 20},
        PositionCase{"orientation_3", A4(0, 3), 0, 0, 197.5, 401.0},
        PositionCase{"orientation_4_swaps_the_centre", A4(0, 4), 0, 0, 321.0, 277.5},
        PositionCase{"other_orientation_centre_at_origin", A4(0, 7), 0, 0, -100.0, -20.0},
        PositionCase{"offsets_added", A4(0), 12.5f, -7.25f, 210.0, 393.75},
        PositionCase{"above_360_at_the_offsets", A4(361), 3, 4, 3, 4},
        PositionCase{"negative_angle_at_the_offsets", A4(-45), 3, 4, 3, 4}),
    CaseName);

// A watermark with every drawn value set.
PsOptionWatermark Drawn() {
  // Pure blue at density 50, with the text already a valid literal, so every value is written as
  // given.
  PsOptionWatermark w = A4(0);
  w.colorR = 0.0f;
  w.colorG = 0.0f;
  w.colorB = 1.0f;
  w.density = 50;
  w.font.set("Helvetica-Bold");
  w.fontSize = 48;
  w.text.set("(DRAFT)");
  w.hOffset = 0.0f;
  w.vOffset = 0.0f;
  return w;
}

// At density 50 each colour part moves halfway toward 1, so 0 becomes 0.50 and 1 stays 1.00. The
// moveto carries the angle-0 start point from the position table.
TEST(WatermarkDrawing, WritesColourFontStartPointRotationAndText) {
  EXPECT_EQ(WatermarkDrawingLines(Drawn()),
            "0.50 0.50 1.00 setrgbcolor\n"
            "/Helvetica-Bold 48 selectfont\n"
            "197.50 401.00 moveto\n"
            "0 rotate\n"
            "(DRAFT) show\n");
}

struct ValueCase {
  const char* name;
  const char* text;
  const char* font;
  std::string showLine;
  std::string fontLine;
};
KQ_CASE_PRINTS_AS_NAME(ValueCase)
std::string ValueName(const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; }

class WatermarkValues : public ::testing::TestWithParam<ValueCase> {};
// The font and show lines must each appear as a whole line, which rules out a value spilling extra
// code onto either line.
TEST_P(WatermarkValues, NeverRunAsCode) {
  PsOptionWatermark w = Drawn();
  w.text.set(GetParam().text);
  w.font.set(GetParam().font);
  const std::string lines = WatermarkDrawingLines(w);
  EXPECT_NE(lines.find("\n" + GetParam().fontLine + "\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\n" + GetParam().showLine + "\n"), std::string::npos) << lines;
}

// The longest text the field holds, a valid string: 255 bytes, shown whole.
const std::string kLongText = "(" + std::string(253, 'W') + ")";
// Text that is not one valid literal is shown as the hexadecimal of its bytes, and empty text
// becomes "<>". A font that is not a single valid name becomes Helvetica. The 255-byte literal is
// written whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, WatermarkValues,
    ::testing::Values(
        ValueCase{"hexadecimal_text_as_is", "<44524146>", "Times-Roman", "<44524146> show", "/Times-Roman 48 selectfont"},
        ValueCase{"text_closing_early_becomes_hexadecimal", "(X) show quit (Y)", "Courier",
                  "<2858292073686F77207175697420285929> show", "/Courier 48 selectfont"},
        ValueCase{"bare_text_becomes_hexadecimal", "DRAFT", "Courier", "<4452414654> show", "/Courier 48 selectfont"},
        ValueCase{"empty_text_shows_nothing", "", "Courier", "<> show", "/Courier 48 selectfont"},
        ValueCase{"font_with_code_becomes_helvetica", "(A)", "Courier findfont quit", "(A) show",
                  "/Helvetica 48 selectfont"},
        ValueCase{"font_closing_a_procedure_becomes_helvetica", "(A)", "x}exec{", "(A) show",
                  "/Helvetica 48 selectfont"},
        ValueCase{"empty_font_becomes_helvetica", "(A)", "", "(A) show", "/Helvetica 48 selectfont"},
        ValueCase{"long_text_written_whole", kLongText.c_str(), "Courier", kLongText + " show",
                  "/Courier 48 selectfont"}),
    ValueName);

// Runs `localedef` for a locale with a decimal comma into `dir`; false when
// the system cannot.
bool MakeCommaLocale(const std::string& dir) {
  // Builds a German UTF-8 locale into dir, discarding the tool's output. A zero status from
  // std::system is taken as success.
  const std::string command = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(WatermarkDrawing, NumbersUseAPointWhateverTheLocale) {
  char dirTemplate[] = "/tmp/kq-locale.XXXXXX";
  // mkdtemp creates the directory and writes its real name into the template.
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  // The directory is removed before skipping, because nothing after GTEST_SKIP runs.
  if (!MakeCommaLocale(dir)) {
    std::system(("rm -rf " + dir).c_str());
    GTEST_SKIP() << "no locale with a decimal comma can be made here";
  }
  // LOCPATH makes setlocale look for the locale in the new directory.
  setenv("LOCPATH", dir.c_str(), 1);
  const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
  char probe[16];
  // The probe shows whether printf in this process really uses a decimal comma.
  snprintf(probe, sizeof probe, "%.2f", 1.5);
  const std::string lines = WatermarkDrawingLines(Drawn());
  // The locale, LOCPATH and directory are reset before any ASSERT. A failing ASSERT returns at
  // once and would otherwise leave them in place for later tests.
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  std::system(("rm -rf " + dir).c_str());
  ASSERT_NE(set, nullptr);
  // Without this check, a locale that silently failed to load would let the point-only
  // expectations pass without testing anything.
  ASSERT_STREQ(probe, "1,50");  // the locale is really in force
  EXPECT_NE(lines.find("0.50 0.50 1.00 setrgbcolor\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("197.50 401.00 moveto\n"), std::string::npos) << lines;
}

}  // namespace
}  // namespace kq::test
