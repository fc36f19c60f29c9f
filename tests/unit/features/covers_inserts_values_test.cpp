// Special pages: splitting item values into fields and the keyword tables.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "filter/features/covers_inserts_values.h"

namespace kq::test {
namespace {

using Fields = std::vector<std::optional<std::string>>;

// One row of the split table: the value to split, how many times getOneValue is called on it, and
// what each call must answer, where nullopt means that call gave no field.
struct SplitCase {
  const char* name;
  std::string value;
  int take;      // fields asked for
  Fields want;   // what each call answers
};
// Lets gtest show a failing case by its name rather than by the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
// Uses each case's name as the test name suffix, so names must be unique and hold only letters,
// digits and underscores.
std::string SplitCaseName(const ::testing::TestParamInfo<SplitCase>& c) { return c.param.name; }

class SpecialPageSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SpecialPageSplit, FieldsFromTheLeft) {
  const SplitCase& c = GetParam();
  SpecialPageFields fields(c.value);
  Fields got;
  // Several cases ask for one more field than the value holds, which checks that a read past the
  // last field answers nothing.
  for (int i = 0; i < c.take; ++i) {
    const auto field = fields.getOneValue();
    // Turns each answer into an owned optional string so that the whole list can be compared with
    // want; a missing field becomes nullopt.
    got.push_back(field ? std::optional<std::string>(std::string(*field)) : std::nullopt);
  }
  EXPECT_EQ(got, c.want);
}

const std::string k63(63, 'x');
const std::string k64(64, 'y');

INSTANTIATE_TEST_SUITE_P(
    Values, SpecialPageSplit,
    ::testing::Values(
        SplitCase{"three_fields", "0,1,print-front", 4, {"0", "1", "print-front", std::nullopt}},
        SplitCase{"empty_middle_field", "a,,b", 3, {"a", "", "b"}},
        SplitCase{"trailing_comma", "a,", 3, {"a", "", std::nullopt}},
        SplitCase{"empty_value", "", 2, {"", std::nullopt}},
        // A field of 63 bytes is whole; a longer one is absent, and reading
        // goes on after it.
        SplitCase{"field_of_63_bytes", k63 + ",z", 2, {k63, "z"}},
        SplitCase{"field_of_64_bytes", k64 + ",z", 2, {std::nullopt, "z"}},
        SplitCase{"last_field_of_64_bytes", "a," + k64, 3, {"a", std::nullopt, std::nullopt}}),
    SplitCaseName);

// Skip(2) passes over the two fields 1 and 1, so after 0 has been read the next read gives 10.
TEST(SpecialPageSplit, SkipPassesOverFields) {
  SpecialPageFields fields("0,1,1,10,12");
  EXPECT_EQ(fields.getOneValue(), "0");
  fields.Skip(2);
  EXPECT_EQ(fields.getOneValue(), "10");
}

// A lookup gives a line only for an exact choice listed in that keyword's table: a choice from
// another table (print-both under SidesXPJLComm), an unlisted one such as White, or no choice at
// all gives nullopt.
TEST(SpecialPageKeywords, ExactMatchOrNoLine) {
  EXPECT_EQ(getSpecialPageXPJLValue(CoverTypeXPJLComm, "print-none"), "PRINTNONE");
  EXPECT_EQ(getSpecialPageXPJLValue(CoverTypeXPJLComm, "print-both"), "PRINTBOTH");
  EXPECT_EQ(getSpecialPageXPJLValue(MediaColorXPJLComm, "no-color"), "CLEAR");
  EXPECT_EQ(getSpecialPageXPJLValue(MediaColorXPJLComm, "custom_5"), "CUSTOM5");
  EXPECT_EQ(getSpecialPageXPJLValue(MediaColorXPJLComm, "other"), "OTHER");
  EXPECT_EQ(getSpecialPageXPJLValue(SidesXPJLComm, "two-sided-short-edge"), "TUMBLE");
  EXPECT_EQ(getSpecialPageXPJLValue(MediaColorXPJLComm, "White"), std::nullopt);
  EXPECT_EQ(getSpecialPageXPJLValue(SidesXPJLComm, "print-both"), std::nullopt);
  EXPECT_EQ(getSpecialPageXPJLValue(SidesXPJLComm, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace kq::test
