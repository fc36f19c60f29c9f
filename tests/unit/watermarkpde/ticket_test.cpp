// A watermark reduced to the ticket values the filter draws from: the forms
// of the values, the offsets kept on the page, the fonts a text is printed
// and measured in, and the escaped text form in the print settings.
#include "pde/plugins/watermarkpde/model/watermark_ticket.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pde/plugins/watermarkpde/model/watermark_keys.h"
#include "tests/support/case_name.h"

namespace kq::pde::watermarkpde {
namespace {

// Fonts whose installed set is given; every measure is recorded. Courier
// advances 0.6 em a byte, the others 0.5; the height is 0.7 em.
class TableFonts : public Fonts {
 public:
  // The set's std::less<> comparator lets IsAvailable look up a string_view directly, with no
  // std::string built for the lookup.
  explicit TableFonts(std::set<std::string, std::less<>> names) : installed(std::move(names)) {}
  bool IsAvailable(std::string_view name) const override { return installed.count(name) != 0; }
  TextExtent Measure(std::string_view name, double size, std::string_view text) const override {
    // Each call is recorded as "name@size", with the size truncated to an int, before the
    // availability check, so calls for fonts that are not installed are recorded too.
    measured.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(size)));
    // A font that is not installed yields a default TextExtent; the nothing-installed case shows
    // this as a width of "0.00".
    if (!IsAvailable(name)) return {};
    const double em = name == "Courier" ? 0.6 : 0.5;
    // Width is bytes × em × size and height 0.7 × size: "DRAFT" at 48 gives 5 × 0.5 × 48 = 120 in
    // Helvetica, 5 × 0.6 × 48 = 144 in Courier, and 0.7 × 48 = 33.6.
    return {static_cast<double>(text.size()) * em * size, 0.7 * size};
  }
  std::set<std::string, std::less<>> installed;
  // Mutable because Measure is const but must still record its calls.
  mutable std::vector<std::string> measured;
};

// Width, height and orientation code, in points; the offset cases treat 1 and 3 as portrait and 2
// and 4 as landscape.
const PageFormat kA4{595, 842, 1};
const PageFormat kLetter{612, 792, 1};

// Green, alpha, offsets and unit keep the record's defaults, which the first test expects as
// "0.000000", "1.000000" and zero offsets.
WatermarkRecord Draft() {
  WatermarkRecord r;
  r.name = "Draft";
  r.text = "DRAFT";
  r.fontName = "Helvetica";
  r.fontSize = 48.5;
  r.red = 0.5;
  r.blue = 1;
  r.angle = 30;
  r.density = 60;
  return r;
}

// A missing key gives "<absent>" so a failed expectation prints a readable value; with duplicate
// keys the first one wins.
std::string Value(const std::vector<TicketValue>& values, const char* key) {
  for (const TicketValue& v : values) {
    if (v.key == key) return v.value;
  }
  return "<absent>";
}

TEST(WatermarkTicketTest, TextWatermarkValuesInTheirFormsAndOrder) {
  TableFonts fonts({"Helvetica", "Courier"});
  const std::vector<TicketValue> values = WatermarkTicketValues(Draft(), kA4, fonts);
  // Colours and font size carry six decimals, angle, density and scale are integers, offsets and
  // extents carry two; the vector comparison also fixes the order. A width of 120.00 (5 × 0.5 ×
  // 48) rather than 121.25 shows the text is measured at 48, not 48.5.
  const std::vector<TicketValue> expected = {
      {kTypeTicket, "0"},           {kColorRTicket, "0.500000"},  {kColorGTicket, "0.000000"},
      {kColorBTicket, "1.000000"},  {kColorATicket, "1.000000"},  {kFontSizeTicket, "48.500000"},
      {kAngleTicket, "30"},         {kDensityTicket, "60"},       {kScaleTicket, "100"},
      {kOrientationTicket, "1"},    {kPaperHeightTicket, "842"},  {kPaperWidthTicket, "595"},
      {kFontTicket, "Helvetica"},   {kFontTypeTicket, "0"},       {kTextTicket, "(DRAFT)"},
      {kHOffsetTicket, "0.00"},     {kVOffsetTicket, "0.00"},     {kWidthTicket, "120.00"},
      {kHeightTicket, "33.60"},
  };
  EXPECT_EQ(values, expected);
  EXPECT_THAT(fonts.measured, ::testing::ElementsAre("Helvetica@48"));  // the integer font size
}

TEST(WatermarkTicketTest, NameAndTextForms) {
  // The name becomes hexadecimal digits, two per byte, so five characters give ten digits and an
  // empty name an empty value.
  EXPECT_EQ(NameTicketValue("Draft"), "4472616674");
  EXPECT_EQ(NameTicketValue(""), "");
  // Latin text is put in parentheses, with a backslash before each parenthesis and each backslash;
  // '%' passes unchanged. Japanese text becomes hexadecimal digits in angle brackets instead.
  EXPECT_EQ(PrinterText("a(b)c", FontType::Latin), "(a\\(b\\)c)");
  EXPECT_EQ(PrinterText("50% \\ done", FontType::Latin), "(50% \\\\ done)");
  EXPECT_EQ(PrinterText("a(b)c", FontType::Japanese), "<6128622963>");
  EXPECT_EQ(PrinterText("", FontType::Latin), "()");
}

struct OffsetCase {
  const char* name;
  OffsetUnit unit;
  // Inch fields count tenths of an inch: 15 becomes 1.5 × 72 = 108 points. Only the pair matching
  // the unit is read.
  int inchH, inchV, mmH, mmV;
  PageFormat page;
  double h, v;
};
KQ_CASE_PRINTS_AS_NAME(OffsetCase)

class Offsets : public ::testing::TestWithParam<OffsetCase> {};
TEST_P(Offsets, ArePointsKeptOnePointInsideTheHalfPage) {
  const OffsetCase& c = GetParam();
  WatermarkRecord r = Draft();
  r.unit = c.unit;
  r.hOffsetInch = c.inchH;
  r.vOffsetInch = c.inchV;
  r.hOffsetMm = c.mmH;
  r.vOffsetMm = c.mmV;
  double h = 0;
  double v = 0;
  // Writes h and v in points through its reference parameters.
  WatermarkOffsets(r, c.page, h, v);
  EXPECT_DOUBLE_EQ(h, c.h);
  EXPECT_DOUBLE_EQ(v, c.v);
}
// Each limit is half the page extent less one point: Letter's 612 gives 306 − 1 = 305, so 50
// tenths (360 points) is clamped to ±305. Orientations 2 and 4 swap the extents, so A4 allows 421
// − 1 = 420 across (360 passes) and 297.5 − 1 = 296.5 down. Millimetres are scaled by 72/25.4, so
// 500 mm, about 1417 points, clamps to 296.5 and −500 to −420. The 99s in the unused unit's fields
// are ignored.
const OffsetCase kOffsetCases[] = {
    {"inch_within", OffsetUnit::Inch, 15, -5, 99, 99, kA4, 108, -36},
    {"inch_past_letter_width", OffsetUnit::Inch, 50, 0, 0, 0, kLetter, 305, 0},
    {"inch_past_letter_width_negative", OffsetUnit::Inch, -50, 0, 0, 0, kLetter, -305, 0},
    {"landscape_swaps_the_extents", OffsetUnit::Inch, 50, 50, 0, 0, {595, 842, 2}, 360, 296.5},
    {"orientation_4_is_landscape", OffsetUnit::Inch, 50, 50, 0, 0, {595, 842, 4}, 360, 296.5},
    {"orientation_3_is_portrait", OffsetUnit::Inch, 50, 50, 0, 0, {595, 842, 3}, 296.5, 360},
    {"millimetres_use_their_own_fields", OffsetUnit::Millimetre, 99, 99, 10, -127, kA4, 10 * 72 / 25.4, -127 * 72 / 25.4},
    {"millimetres_past_the_page", OffsetUnit::Millimetre, 0, 0, 500, -500, kA4, 296.5, -420},
};
// Case names become test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(WatermarkTicketTest, Offsets, ::testing::ValuesIn(kOffsetCases),
                         [](const ::testing::TestParamInfo<OffsetCase>& i) { return std::string(i.param.name); });

// Which font a text watermark is printed in and measured with.
struct FontCase {
  const char* name;
  const char* font;  // the record's font (a display name)
  std::set<std::string, std::less<>> installed;
  const char* printName;
  const char* fontType;
  const char* text;
  // The last Measure call, as "name@size".
  const char* measured;
  const char* width;
};
KQ_CASE_PRINTS_AS_NAME(FontCase)

class PrintedAndMeasuredFont : public ::testing::TestWithParam<FontCase> {};
TEST_P(PrintedAndMeasuredFont, FollowsTheFontTableWithCourierAsTheStandIn) {
  const FontCase& c = GetParam();
  WatermarkRecord r = Draft();
  r.fontName = c.font;
  TableFonts fonts(c.installed);
  const std::vector<TicketValue> values = WatermarkTicketValues(r, kA4, fonts);
  EXPECT_EQ(Value(values, kFontTicket), c.printName);
  EXPECT_EQ(Value(values, kFontTypeTicket), c.fontType);
  EXPECT_EQ(Value(values, kTextTicket), c.text);
  // Only the final measuring call is checked, so any earlier availability probes made through
  // Measure do not matter.
  EXPECT_EQ(fonts.measured.back(), c.measured);
  EXPECT_EQ(Value(values, kWidthTicket), c.width);
}
// A display name can map to another installed measuring name. A font missing from the table prints
// as Courier. An uninstalled measuring font falls back to Courier at 144.00. A Japanese font
// prints its text in hexadecimal with font type "1". With nothing installed, Courier is still
// asked and returns a zero width.
const FontCase kFontCases[] = {
    {"row_and_measuring_font", "Helvetica", {"Helvetica", "Courier"}, "Helvetica", "0", "(DRAFT)", "Helvetica@48",
     "120.00"},
    {"display_name_differs_from_print_name", "Times-Roman", {"Times Roman", "Courier"}, "Times-Roman", "0",
     "(DRAFT)", "Times Roman@48", "120.00"},
    {"measuring_font_not_installed", "Helvetica", {"Courier"}, "Helvetica", "0", "(DRAFT)", "Courier@48", "144.00"},
    {"font_without_a_row", "Stencil", {"Helvetica", "Courier"}, "Courier", "0", "(DRAFT)", "Courier@48", "144.00"},
    {"no_font", "", {"Courier"}, "Courier", "0", "(DRAFT)", "Courier@48", "144.00"},
    {"japanese_font_prints_hexadecimal", "HeiseiMin-W3-78-RKSJ-H", {"Courier"}, "HeiseiMin-W3-78-RKSJ-H", "1",
     "<4452414654>", "Courier@48", "144.00"},
    {"nothing_installed_measures_nothing", "Helvetica", {}, "Helvetica", "0", "(DRAFT)", "Courier@48", "0.00"},
};
INSTANTIATE_TEST_SUITE_P(WatermarkTicketTest, PrintedAndMeasuredFont, ::testing::ValuesIn(kFontCases),
                         [](const ::testing::TestParamInfo<FontCase>& i) { return std::string(i.param.name); });

TEST(WatermarkTicketTest, PictureWatermarkNeedsItsHandOver) {
  TableFonts fonts({"Courier"});
  // The last argument is the scale, which appears as kScaleTicket "250".
  const WatermarkRecord picture = MakePictureRecord("Logo", "logo.png", "/home/u/logo.png", 250);
  EXPECT_TRUE(WatermarkTicketValues(picture, kA4, fonts).empty());  // the picture could not be read

  // Path, width and height of the prepared picture; width and height are written with six
  // decimals, unlike a text's two.
  const PictureHandOver handOver{"/tmp/kqwm-Abc123", 144, 72.5};
  // The page 612.9 × 792.9 is written as 612 and 792, truncated rather than rounded. Font size,
  // angle, density and colour come from MakePictureRecord, since the test sets none of them. The
  // path comes first, and there are no font or text values.
  const std::vector<TicketValue> expected = {
      {kFilePathTicket, "/tmp/kqwm-Abc123"},
      {kTypeTicket, "1"},           {kColorRTicket, "0.000000"},  {kColorGTicket, "0.000000"},
      {kColorBTicket, "1.000000"},  {kColorATicket, "1.000000"},  {kFontSizeTicket, "72.000000"},
      {kAngleTicket, "45"},         {kDensityTicket, "25"},       {kScaleTicket, "250"},
      {kOrientationTicket, "2"},    {kPaperHeightTicket, "792"},  {kPaperWidthTicket, "612"},
      {kHOffsetTicket, "0.00"},     {kVOffsetTicket, "0.00"},     {kWidthTicket, "144.000000"},
      {kHeightTicket, "72.500000"},
  };
  EXPECT_EQ(WatermarkTicketValues(picture, {612.9, 792.9, 2}, fonts, &handOver), expected);
  // A picture is never measured.
  EXPECT_TRUE(fonts.measured.empty());
}

// A settings store that refuses one key.
class RefusingSettings : public HeadlessPrintSettings {
 public:
  int SetValue(std::string_view key, std::string_view value, bool locked) override {
    // Refuses only the font key with a nonzero code; every other key goes to the real store.
    if (key == kFontTicket) return -4;
    return HeadlessPrintSettings::SetValue(key, value, locked);
  }
};

TEST(WatermarkTicketTest, WritesTheTextInTheEscapedFormAndStopsAtAFailedWrite) {
  WatermarkRecord r = Draft();
  r.text = "a(b)c";
  TableFonts fonts({"Helvetica", "Courier"});
  const std::vector<TicketValue> values = WatermarkTicketValues(r, kA4, fonts);
  HeadlessPrintSettings settings;
  // Every value is written under its own key, so the key count equals the value count.
  ASSERT_TRUE(WriteWatermarkTicket(&settings, values));
  EXPECT_EQ(settings.Keys().size(), values.size());
  // The stored text is the decimal code of each byte, each led by a slash: nine fields for nine
  // bytes.
  EXPECT_EQ(settings.GetValue(kTextTicket), "/40/97/92/40/98/92/41/99/41");  // (a\(b\)c)
  EXPECT_EQ(settings.GetValue(kFontSizeTicket), "48.500000");
  EXPECT_FALSE(settings.IsLocked(kTextTicket));

  RefusingSettings refusing;
  // The font key comes before the text key, so the refusal stops the writing before any text is
  // stored. A null store is also reported as a failure.
  EXPECT_FALSE(WriteWatermarkTicket(&refusing, values));
  EXPECT_EQ(refusing.GetValue(kFontTicket), std::nullopt);
  EXPECT_EQ(refusing.GetValue(kTextTicket), std::nullopt);  // nothing after the failed write
  EXPECT_FALSE(WriteWatermarkTicket(nullptr, values));
}

}  // namespace
}  // namespace kq::pde::watermarkpde
