// What the features write into PostScript as it is, and the safe forms of
// the rest.
#include <gtest/gtest.h>

#include <string>

#include "filter/features/ps_values.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// One row shared by the four text suites below. The text is a std::string, so rows with control or
// high bytes keep their exact bytes.
struct TextCase {
  const char* name;
  std::string text;
  bool accepted;
};
KQ_CASE_PRINTS_AS_NAME(TextCase)
std::string CaseName(const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class PsStringLiteral : public ::testing::TestWithParam<TextCase> {};
// Only a whole text of one literal is accepted. That can be a parenthesised string with balanced
// nesting and backslash escapes, or a hexadecimal string in angle brackets. "(abc\\)" fails
// because the backslash takes the last parenthesis and leaves the string open. "(X) show quit (Y)"
// fails because the first literal closes before the end.
TEST_P(PsStringLiteral, AcceptsExactlyOneStringWithoutControlBytes) {
  EXPECT_EQ(IsPsStringLiteral(GetParam().text), GetParam().accepted) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(
    Texts, PsStringLiteral,
    ::testing::Values(TextCase{"parenthesised", "(CONFIDENTIAL)", true},
                      TextCase{"nested_parentheses", "(a (b) c)", true},
                      TextCase{"escaped_parenthesis", "(a \\) b)", true},
                      TextCase{"escaped_backslash_before_end", "(a\\\\)", true},
                      TextCase{"empty_string", "()", true},
                      TextCase{"hexadecimal", "<436F 6e66>", true},
                      TextCase{"empty_hexadecimal", "<>", true},
                      TextCase{"closes_early_then_code", "(X) show quit (Y)", false},
                      TextCase{"escape_takes_the_last_parenthesis", "(abc\\)", false},
                      TextCase{"unbalanced_open", "((abc)", false},
                      TextCase{"unbalanced_close", "(abc))", false},
                      TextCase{"bare_text", "CONFIDENTIAL", false},
                      TextCase{"empty", "", false},
                      TextCase{"dictionary", "<<>>", false},
                      TextCase{"hexadecimal_with_code", "<41> show quit <42>", false},
                      TextCase{"base85", "<~9jqo~>", false},
                      TextCase{"line_feed_inside", "(a\nb)", false},
                      TextCase{"escape_byte_inside", "(a\x1b%-12345X)", false}),
    CaseName);

class PsName : public ::testing::TestWithParam<TextCase> {};
// A name must be non-empty and free of blanks, tabs, DEL and the delimiters shown: slash, brace,
// parenthesis and percent. Bytes above 127, such as the 0xE9 in "Caf\xe9", are accepted.
TEST_P(PsName, AcceptsOneNameOnly) { EXPECT_EQ(IsPsName(GetParam().text), GetParam().accepted) << GetParam().text; }
INSTANTIATE_TEST_SUITE_P(Texts, PsName,
                         ::testing::Values(TextCase{"font", "Helvetica-Bold", true},
                                           TextCase{"latin1_bytes", "Caf\xe9", true},
                                           TextCase{"empty", "", false},
                                           TextCase{"blank", "Helvetica quit", false},
                                           TextCase{"slash", "Helvetica/x", false},
                                           TextCase{"brace", "x}exec{", false},
                                           TextCase{"parenthesis", "Courier)", false},
                                           TextCase{"percent", "A%B", false},
                                           TextCase{"tab", "A\tB", false},
                                           TextCase{"delete", "A\x7f", false}),
                         CaseName);

class PageNumberList : public ::testing::TestWithParam<TextCase> {};
// At least one digit must be present. Blanks may sit anywhere, including at both ends. A minus, a
// comma or a bracket rejects the whole list.
TEST_P(PageNumberList, AcceptsDigitsAndBlanks) {
  EXPECT_EQ(IsPageNumberList(GetParam().text), GetParam().accepted) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(Texts, PageNumberList,
                         ::testing::Values(TextCase{"one_page", "5", true}, TextCase{"pages", "3 5 10", true},
                                           TextCase{"outer_blanks", " 2  9 ", true},
                                           TextCase{"empty", "", false}, TextCase{"blanks_only", "  ", false},
                                           TextCase{"commas", "3,5", false},
                                           TextCase{"closes_the_array", "1]put quit [", false},
                                           TextCase{"negative", "-1", false}),
                         CaseName);

class DecimalInteger : public ::testing::TestWithParam<TextCase> {};
// An optional leading minus must be followed by at least one digit, and nothing else may follow,
// so "-" and "2.5" are rejected.
TEST_P(DecimalInteger, AcceptsAnOptionallyNegativeInteger) {
  EXPECT_EQ(IsDecimalInteger(GetParam().text), GetParam().accepted) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(Texts, DecimalInteger,
                         ::testing::Values(TextCase{"digits", "50", true}, TextCase{"negative", "-5", true},
                                           TextCase{"empty", "", false}, TextCase{"minus_only", "-", false},
                                           TextCase{"fraction", "2.5", false},
                                           TextCase{"code", "5 quit", false}),
                         CaseName);

// Each byte becomes two upper-case hexadecimal digits between angle brackets. The three-byte row
// is built with an explicit length, so its leading zero byte is kept and written as 00.
TEST(PsHexString, WritesEveryByteAsTwoDigits) {
  EXPECT_EQ(PsHexString(""), "<>");
  EXPECT_EQ(PsHexString("(X) quit"), "<2858292071756974>");
  EXPECT_EQ(PsHexString(std::string("\x00\xff>", 3)), "<00FF3E>");
}

// 0.125 lies exactly between 0.12 and 0.13 and goes to the even digit. A small negative value
// keeps its minus sign. NaN and infinity are written as 0.00, so no word such as "nan" or "inf"
// can reach the PostScript.
TEST(FormatFixed2, RoundsToTwoDigitsAndNeverWritesAName) {
  EXPECT_EQ(FormatFixed2(197.5), "197.50");
  EXPECT_EQ(FormatFixed2(0.125f), "0.12");  // exactly between: to even, as printf
  EXPECT_EQ(FormatFixed2(-0.001), "-0.00");
  EXPECT_EQ(FormatFixed2(__builtin_nan("")), "0.00");
  EXPECT_EQ(FormatFixed2(__builtin_inf()), "0.00");
}

}  // namespace
}  // namespace kq::test
