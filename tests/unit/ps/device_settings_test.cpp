// Device-setting lines of the decomposition pass: which lines qualify and
// which attribute lines their digits give.
#include "filter/ps/device_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "tests/support/case_name.h"

namespace kq {
namespace {

TEST(DeviceSettings, LineQualifiesWithAllSixOrAllThreeNames) {
  struct Case {
    const char* line;
    bool qualifies;
  };
  const Case cases[] = {
      {"TSCR=64 GSCR=64 ISCR=64 TTRC=3 GTRC=3 ITRC=3", true},
      {"ITRC GTRC TTRC ISCR GSCR TSCR", true},
      {"TSCR=64 GSCR=64 ISCR=64 TTRC=3 GTRC=3", false},
      {"TCPR=1 GCPR=2 ICPR=3", true},
      {"/TCPR 1 def /GCPR 2 def", false},
      {"tscr gscr iscr ttrc gtrc itrc", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDeviceSettingLine(c.line), c.qualifies) << c.line;
}

struct AttributeCase {
  const char* name;
  std::string line;
  std::vector<std::string> attributes;
};
KQ_CASE_PRINTS_AS_NAME(AttributeCase)

std::string Attr(const char* name, const char* value) {
  return std::string("@PJL SET JOBATTR=\"@") + name + "=" + value + "\"\n";
}

const AttributeCase kAttributeCases[] = {
    {"halftone_set",
     "TSCR=64 GSCR=64 ISCR=64 TTRC=3 GTRC=3 ITRC=3",
     {Attr("TSCR", "64"), Attr("GSCR", "64"), Attr("ISCR", "64"), Attr("TTRC", "3"), Attr("GTRC", "3"),
      Attr("ITRC", "3")}},
    {"curve_set", "<< /TCPR 5 /GCPR 12 /ICPR 0 >>", {Attr("TCPR", "5"), Attr("GCPR", "12"), Attr("ICPR", "0")}},
    // Three digits: a two-digit value, then one named by the bytes before it
    // ("PR=1"), which is no device-setting name.
    {"three_digits", "TCPR=123 GCPR ICPR", {Attr("TCPR", "12")}},
    // A digit among the first five bytes has no name before it.
    {"digit_at_start", "12345TCPR=7 GCPR ICPR", {Attr("TCPR", "7")}},
    {"digit_at_position_four", "abcd5TCPR GCPR ICPR", {}},
    {"digit_at_position_five", "abcde5 TCPR GCPR ICPR", {}},
    // Other attributes cannot be set from the document: only the nine
    // device-setting names give lines.
    {"accounting_name", "TCPR=1 GCPR=2 ICPR=3 JOAU=7 ACNA=9", {Attr("TCPR", "1"), Attr("GCPR", "2"), Attr("ICPR", "3")}},
    {"all_nine", "TSCR=1 GSCR=2 ISCR=3 TTRC=4 GTRC=5 ITRC=6 TCPR=7 GCPR=8 ICPR=9",
     {Attr("TSCR", "1"), Attr("GSCR", "2"), Attr("ISCR", "3"), Attr("TTRC", "4"), Attr("GTRC", "5"),
      Attr("ITRC", "6"), Attr("TCPR", "7"), Attr("GCPR", "8"), Attr("ICPR", "9")}},
    {"lower_case_name", "TCPR GCPR ICPR tcpr=5", {}},
    // A name holding a blank, a control byte or a double quote gives nothing.
    {"blank_in_name", "TCPR GCPR ICPR A =5", {}},
    {"quote_in_name", "TCPR GCPR ICPR \"ABC=7", {}},
    {"control_in_name", std::string("TCPR GCPR ICPR A\x01""BC=7"), {}},
    {"high_byte_in_name", "TCPR GCPR ICPR A\xc3\xa9""B=7", {}},
};

class DeviceAttributes : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(DeviceAttributes, OneLinePerValue) {
  EXPECT_EQ(DeviceSettingAttributeLines(GetParam().line), GetParam().attributes);
}

INSTANTIATE_TEST_SUITE_P(Lines, DeviceAttributes, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DeviceSettings, AtMostTheFirstHundredDigitsCount) {
  std::string line = "TCPR GCPR ICPR";
  for (int i = 0; i < 120; ++i) line += " GCPR=5";
  const std::vector<std::string> lines = DeviceSettingAttributeLines(line);
  ASSERT_EQ(lines.size(), 100u);
  for (const std::string& l : lines) EXPECT_EQ(l, Attr("GCPR", "5"));
}

}  // namespace
}  // namespace kq
