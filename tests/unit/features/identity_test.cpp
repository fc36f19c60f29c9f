// Job identity values: character tables, user, document and host names,
// number-up texts.
#include "filter/features/job_identity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "common/text/utf8.h"
#include "filter/ticket/job_options.h"
#include "tests/unit/features/job_under_test.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// Returns piece concatenated times times; zero or fewer gives an empty string, and Repeat(kE, 3)
// is six bytes.
std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

const std::string kE = "\xc3\xa9";     // e acute, two bytes
const std::string kKan = "\xe6\xbc\xa2";  // a CJK ideograph, three bytes

// ---- character tables ----------------------------------------------------

struct ValidateCase {
  const char* name;
  std::string text;
  const ValidateDataScale* table;
  // 1 when every character of text is accepted by the table, 0 otherwise.
  int expected;
};
KQ_CASE_PRINTS_AS_NAME(ValidateCase)

class ValidateDadaTable : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateDadaTable, AcceptsOnlyTheTablesCharacters) {
  const ValidateCase& c = GetParam();
  EXPECT_EQ(ValidateDada(c.text.c_str(), *c.table), c.expected);
}

// Legacy user table: a byte above 0x7f or DEL fails. UTF-8 user table: text is taken two bytes at
// a time, so a control byte passes as the second byte of a pair ("a\x01") but fails alone or as an
// odd last byte ("ab\x01"). Document tables: the default rejects an accent that the product 03
// UTF-8 table accepts. An empty text passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateDadaTable,
    ::testing::Values(ValidateCase{"empty_passes", "", &userNameValidateDataScale, 1},
                      ValidateCase{"ascii", "alice smith~", &userNameValidateDataScale, 1},
                      ValidateCase{"latin1_byte_fails_legacy", "Zo\xeb", &userNameValidateDataScale, 0},
                      ValidateCase{"del_fails_legacy", "a\x7f", &userNameValidateDataScale, 0},
                      ValidateCase{"utf8_name_passes", "Zo" + kE + kKan, &userNameValidateDataScaleForUTF8, 1},
                      ValidateCase{"utf8_control_inside_pair_passes", "a\x01", &userNameValidateDataScaleForUTF8, 1},
                      ValidateCase{"utf8_lone_control_fails", "\x01", &userNameValidateDataScaleForUTF8, 0},
                      ValidateCase{"utf8_odd_tail_control_fails", "ab\x01", &userNameValidateDataScaleForUTF8, 0},
                      ValidateCase{"product03_utf8_accents", "Caf" + kE, &docuNameValidateDataScaleForProduct03UTF8, 1},
                      ValidateCase{"default_doc_accents_fail", "Caf" + kE, &docuNameValidateDataScale, 0},
                      ValidateCase{"product02_ascii", "Quarterly re", &docuNameValidateDataScaleForProduct02, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A pair is never formed from the last byte and the terminator: with an
// exactly sized buffer, reading past the terminator would be caught by the
// address sanitizer, and the lone control byte must fail.
TEST(ValidateDada, NeverPairsTheLastByteWithTheTerminator) {
  // Each buffer is exactly two bytes, so nothing follows the terminator; a lone letter passes
  // where a lone control byte fails.
  const std::unique_ptr<char[]> text(new char[2]{'\x05', '\0'});
  EXPECT_EQ(ValidateDada(text.get(), userNameValidateDataScaleForUTF8), 0);
  const std::unique_ptr<char[]> ok(new char[2]{'A', '\0'});
  EXPECT_EQ(ValidateDada(ok.get(), userNameValidateDataScaleForUTF8), 1);
}

TEST(IsAllSpace, BlanksAndIdeographicBlanks) {
  // An empty string counts as all space, returning 1.
  EXPECT_EQ(IsAllSpace(""), 1);
  EXPECT_EQ(IsAllSpace("   "), 1);
  // A two-byte pair between blanks counts as blank, while a tab, below, does not.
  EXPECT_EQ(IsAllSpace(" \x81\x40 "), 1);
  EXPECT_EQ(IsAllSpace(" a "), 0);
  EXPECT_EQ(IsAllSpace("\x81"), 0);  // half a pair
  EXPECT_EQ(IsAllSpace("\t"), 0);
}

// ---- user names ----------------------------------------------------------

struct UserCase {
  const char* name;
  bool utf8;
  std::string user;
  // stdUserName and jbaUserName are the values expected in StdUserName and StdJBAUserName once the
  // rules have run.
  std::string stdUserName;
  std::string jbaUserName;
};
KQ_CASE_PRINTS_AS_NAME(UserCase)

// Sets the names from the command line as the job flow does, then applies
// the rules.
void RunUserRules(FilterJob& job, const std::string& user) {
  // The user is the third argument and the options, the sixth, are empty, following the argument
  // order of a CUPS filter.
  job.args = {"q", "1", user, "t", "1", ""};
  // The rules check names already copied from the arguments, so SetUserNames must come first.
  SetUserNames(job);
  InvalidateStdUserName(job);
}

class UserNames : public ::testing::TestWithParam<UserCase> {};

TEST_P(UserNames, CheckedAndCutByMode) {
  const UserCase& c = GetParam();
  JobUnderTest t;
  t.job.utf8Mode = c.utf8;
  RunUserRules(t.job, c.user);
  EXPECT_EQ(t.job.StdUserName.view(), c.stdUserName);
  EXPECT_EQ(t.job.StdJBAUserName.view(), c.jbaUserName);
}

// A rejected name is replaced by this text in both fields.
const std::string kUnknown = "UnknownUser";

// Legacy mode rejects an accent, blanks only, an empty name, a quote and a CR LF, and cuts the JBA
// name to 32 bytes. UTF-8 mode keeps accents but rejects blanks only, a quote, an escape byte and
// CR LF; it counts characters, not bytes, cutting the standard name to 255 and the JBA name to 32,
// so 40 three-byte ideographs keep 96 bytes in the JBA name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserNames,
    ::testing::Values(
        UserCase{"legacy_plain", false, "alice", "alice", "alice"},
        UserCase{"legacy_zoe", false, "Zo" + kE, kUnknown, kUnknown},
        UserCase{"legacy_three_blanks", false, "   ", kUnknown, kUnknown},
        UserCase{"legacy_empty", false, "", kUnknown, kUnknown},
        UserCase{"legacy_40_chars", false, Repeat("a", 40), Repeat("a", 40), Repeat("a", 32)},
        UserCase{"legacy_quote", false, "al\"ice", kUnknown, kUnknown},
        UserCase{"legacy_crlf_command", false, "a\r\n@PJL SET HOLD=STORE", kUnknown, kUnknown},
        UserCase{"utf8_zoe", true, "Zo" + kE, "Zo" + kE, "Zo" + kE},
        UserCase{"utf8_three_blanks", true, "   ", kUnknown, kUnknown},
        UserCase{"utf8_40_ascii", true, Repeat("abcdefghij", 4), Repeat("abcdefghij", 4),
                 Repeat("abcdefghij", 3) + "ab"},
        UserCase{"utf8_40_two_byte", true, Repeat(kE, 40), Repeat(kE, 40), Repeat(kE, 32)},
        UserCase{"utf8_40_three_byte", true, Repeat(kKan, 40), Repeat(kKan, 40), Repeat(kKan, 32)},
        UserCase{"utf8_300_ascii", true, Repeat("x", 300), Repeat("x", 255), Repeat("x", 32)},
        UserCase{"utf8_300_two_byte", true, Repeat(kE, 300), Repeat(kE, 255), Repeat(kE, 32)},
        UserCase{"utf8_quote", true, "al\"ice", kUnknown, kUnknown},
        UserCase{"utf8_escape_byte", true, "al\x1bice", kUnknown, kUnknown},
        UserCase{"utf8_crlf_command", true, "a\r\n@PJL SET HOLD=STORE", kUnknown, kUnknown}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- document names ------------------------------------------------------

struct DocCase {
  const char* name;
  bool utf8;
  const char* productType;  // nullptr: option absent
  std::string title;
  std::string stdDocumentName;
  std::string ptDocumentName;
};
KQ_CASE_PRINTS_AS_NAME(DocCase)

class DocumentNames : public ::testing::TestWithParam<DocCase> {};

TEST_P(DocumentNames, ByProductTypeAndMode) {
  const DocCase& c = GetParam();
  JobUnderTest t;
  FilterJob& job = t.job;
  job.utf8Mode = c.utf8;
  // Only a case with a product type adds the prefixed option; an empty string leaves the job with
  // no options.
  job.options.Parse(c.productType != nullptr
                        ? std::string("com.korvane.vq.tqa.printsettings.PrintTypeProductTypeTicketKey=") + c.productType
                        : std::string());
  // As the job flow sets them from the title.
  if (c.utf8) {
    // In UTF-8 mode both names are filled from the title and each gets its own rule; in legacy
    // mode only the standard name is filled and checked, so any PT name a legacy case expects is
    // written by the standard rule.
    text::ConvertUTF8ToEncodingForUTF8(c.title, job.StdDocumentName.data(), job.StdDocumentName.capacity);
    text::ConvertUTF8ToEncodingForUTF8(c.title, job.PTStdDocumentName.data(), job.PTStdDocumentName.capacity);
    InvalidateStdDocumentNameForProductType(job);
    InvalidatePrintTypeDocumentNameForProductType(job);
  } else {
    text::ConvertUTF8ToEncoding(c.title, job.StdDocumentName.data(), job.StdDocumentName.capacity);
    InvalidateStdDocumentNameForProductType(job);
  }
  EXPECT_EQ(job.StdDocumentName.view(), c.stdDocumentName);
  EXPECT_EQ(job.PTStdDocumentName.view(), c.ptDocumentName);
}

const std::string kQuarterly = "Quarterly report 2024";
// Two accented characters, each two bytes in UTF-8.
const std::string kCafe = "Caf" + kE + " cr\xc3\xa8me";

// Product 2 cuts the names to 12 characters ("Quarterly re", or 12 accents) and product 5 to 64; a
// tab or a quote empties both. Without a product type the PT name is empty except for an ASCII
// title in UTF-8 mode; product 2 leaves it empty whenever the title has accents; in legacy mode
// the accented title becomes single bytes and the PT name stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentNames,
    ::testing::Values(
        DocCase{"legacy_no_product", false, nullptr, kQuarterly, kQuarterly, ""},
        DocCase{"legacy_product2", false, "2", kQuarterly, "Quarterly re", "Quarterly re"},
        DocCase{"legacy_product3", false, "3", kQuarterly, kQuarterly, kQuarterly},
        DocCase{"legacy_product2_latin1", false, "2", "Caf" + kE + " au lait", "Caf\xe9 au lait", ""},
        DocCase{"legacy_product5_long", false, "5", Repeat("r", 70), Repeat("r", 64), Repeat("r", 64)},
        DocCase{"legacy_tab_in_title", false, "3", "Tab\there", "", ""},
        DocCase{"utf8_no_product_accents", true, nullptr, kCafe, kCafe, ""},
        DocCase{"utf8_no_product_ascii", true, nullptr, "Report", "Report", "Report"},
        DocCase{"utf8_product5_accents", true, "5", kCafe, kCafe, kCafe},
        DocCase{"utf8_product3_accents", true, "3", kCafe, kCafe, kCafe},
        DocCase{"utf8_product2_accents", true, "2", kCafe, kCafe, ""},
        DocCase{"utf8_product2", true, "2", kQuarterly, "Quarterly re", "Quarterly re"},
        DocCase{"utf8_product2_twenty_accents", true, "2", Repeat(kE, 20), Repeat(kE, 12), ""},
        DocCase{"utf8_product5_seventy_accents", true, "5", Repeat(kE, 70), Repeat(kE, 64), Repeat(kE, 64)},
        DocCase{"utf8_quote_in_title", true, nullptr, "Say \"hi\"", "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- host name -----------------------------------------------------------

struct HostCase {
  const char* name;
  bool utf8;
  std::string host;
  std::string expected;
};
KQ_CASE_PRINTS_AS_NAME(HostCase)

class HostNames : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostNames, CutByModeWithoutSplittingCharacters) {
  const HostCase& c = GetParam();
  JobUnderTest t;
  t.job.utf8Mode = c.utf8;
  SetHostName(t.job, c.host);
  EXPECT_EQ(t.job.HostNameStr.view(), c.expected);
}

// Legacy mode cuts at 96 bytes without splitting a character: "h" plus 60 two-byte accents is 121
// bytes, and 96 would end halfway through the 48th accent, so 95 bytes, "h" plus 47, are kept,
// while 40 accents, 80 bytes, stay whole. UTF-8 mode cuts at 32 characters. A quote (UTF-8 case)
// or a line feed (legacy case) leaves no name.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostNames,
    ::testing::Values(HostCase{"legacy_plain", false, "mac1", "mac1"},
                      HostCase{"legacy_long_ascii", false, Repeat("h", 100), Repeat("h", 96)},
                      HostCase{"legacy_40_accents_kept", false, Repeat(kE, 40), Repeat(kE, 40)},
                      HostCase{"legacy_byte_limit_backs_off", false, "h" + Repeat(kE, 60), "h" + Repeat(kE, 47)},
                      HostCase{"utf8_40_ascii", true, Repeat("h", 40), Repeat("h", 32)},
                      HostCase{"utf8_40_accents", true, Repeat(kE, 40), Repeat(kE, 32)},
                      HostCase{"utf8_32_kept", true, Repeat("h", 32), Repeat("h", 32)},
                      HostCase{"quote_is_no_name", true, "mac\"1", ""},
                      HostCase{"newline_is_no_name", false, "mac\n1", ""},
                      HostCase{"empty", false, "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(HostName, OverrideFromTheEnvironmentElseTheSystemName) {
  JobUnderTest t;
  // KQ_HOSTNAME, when set, is taken as the host name.
  setenv("KQ_HOSTNAME", "mac1", 1);
  getHostName(t.job);
  EXPECT_EQ(t.job.HostNameStr.view(), "mac1");
  // With the variable gone, the name comes from the system.
  unsetenv("KQ_HOSTNAME");
  getHostName(t.job);
  char system[256] = {};
  // The zeroed buffer and the one-byte margin keep the text terminated even if gethostname
  // truncates; the expectation takes the first 96 bytes of the system name.
  ASSERT_EQ(gethostname(system, sizeof system - 1), 0);
  EXPECT_EQ(t.job.HostNameStr.view(), std::string(system).substr(0, 96));
}

// ---- number-up texts -----------------------------------------------------

struct NumberUpCase {
  const char* name;
  std::string options;
  std::string nlpp;     // into a 10-byte field
  std::string comment;  // into a 256-byte field
};
KQ_CASE_PRINTS_AS_NAME(NumberUpCase)

class NumberUp : public ::testing::TestWithParam<NumberUpCase> {};

TEST_P(NumberUp, FromNumberUpElseLayoutElseOne) {
  const NumberUpCase& c = GetParam();
  JobOptions options(c.options);
  char nlpp[10];
  char comment[256];
  // Filling both buffers with 'Z' makes any byte left unwritten before the terminator show up in
  // the comparison.
  memset(nlpp, 'Z', sizeof nlpp);
  memset(comment, 'Z', sizeof comment);
  // Both functions return 1 in every case, the fallbacks included.
  EXPECT_EQ(GetNumberUpTicketString("number-up", options.count(), options.options(), nlpp, sizeof nlpp), 1);
  EXPECT_EQ(GetNumberUpTicketStringForComment("number-up", options.count(), options.options(), comment,
                                              sizeof comment),
            1);
  EXPECT_EQ(std::string(nlpp), c.nlpp);
  EXPECT_EQ(std::string(comment), c.comment);
}

// Prefixes joined to "=2 " and the like by literal concatenation to form the layout option names.
#define KQ_ROWS "com.apple.print.PrintSettings.PMLayoutRows..n."
#define KQ_COLUMNS "com.apple.print.PrintSettings.PMLayoutColumns..n."

// number-up=4 gives N4 and 4 and wins over the layout; without it rows times columns is used, one
// alone counts by itself, and 1 by 1 or nothing gives 1 with no N; a zero product gives N and an
// empty comment. 65536 by 65536 is 4294967296, past 32 bits: the comment keeps it whole and the
// 10-byte field keeps nine characters. A byte list gives N/52 but 4, and a quote falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberUp,
    ::testing::Values(
        NumberUpCase{"number_up_4", "number-up=4", "N4", "4"},
        NumberUpCase{"number_up_1", "number-up=1", "N1", "1"},
        NumberUpCase{"nothing", "", "1", "1"},
        NumberUpCase{"rows_2_columns_3", KQ_ROWS "=2 " KQ_COLUMNS "=3", "N6", "6"},
        NumberUpCase{"rows_2_columns_2", KQ_ROWS "=2 " KQ_COLUMNS "=2", "N4", "4"},
        NumberUpCase{"rows_1_columns_1", KQ_ROWS "=1 " KQ_COLUMNS "=1", "1", "1"},
        NumberUpCase{"rows_only", KQ_ROWS "=2", "N2", "2"},
        NumberUpCase{"columns_only", KQ_COLUMNS "=3", "N3", "3"},
        NumberUpCase{"product_zero", KQ_ROWS "=0 " KQ_COLUMNS "=3", "N", ""},
        NumberUpCase{"product_beyond_32_bits", KQ_ROWS "=65536 " KQ_COLUMNS "=65536", "N42949672", "4294967296"},
        NumberUpCase{"number_up_wins", "number-up=4 " KQ_ROWS "=2 " KQ_COLUMNS "=3", "N4", "4"},
        NumberUpCase{"number_up_byte_list", "number-up=/52", "N/52", "4"},
        NumberUpCase{"number_up_cut_to_field", "number-up=123456789012", "N12345678", "123456789012"},
        NumberUpCase{"number_up_with_quote", "number-up='4\"'", "1", "1"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kq::test
