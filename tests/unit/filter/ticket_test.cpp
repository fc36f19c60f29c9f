// Table-driven reading of the job options into settings fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"
#include "tests/support/case_name.h"

namespace kq {
namespace {

// Each field is the target of one table row. The starting values 99 and "x" are not what any
// reader is expected to store, so each check can tell a reader that wrote from one that left the
// field alone.
struct Fields {
  int32_t absentFlag = 99, presentFlag = 99;
  int32_t i3abc = 0, iAbsent = 0, iEmpty = 0, iSigned = 0, iHuge = 0;
  float fAbsent = 0, fValue = 0;
  // absentText starts as "x", so the expected "" for the missing key shows that the converting
  // reader clears its buffer when the key is absent.
  char plain[16] = "x", bytes[16] = "x", bytesUtf8[16] = "x", absentText[8] = "x";
  // cut is 33 bytes, so the 40-character K.long value keeps its first 32 characters and the
  // terminator.
  char cjkLegacy[16] = "", cjkUtf8[16] = "", emoji[16] = "", cut[33] = "";
  char quoted[32] = "", one[8] = "";
};

TEST(GetTicketFromArray, ReadsEveryRowWithItsReader) {
  FilterJob job;
  // K.signed is quoted so that its leading blank reaches the reader. Each hex escape ends its
  // string piece so that the "b" after it is not read as part of the escape.
  job.options.Parse(
      "K.present=1 K.int=3abc K.empty= K.signed=' -12' K.huge=99999999999 K.float=1.5 "
      "K.bytes=/72/105 K.cjk=a\xe6\xbc\xa2" "b K.emoji=a\xf0\x9f\x98\x80" "b "
      "K.long=0123456789012345678901234567890123456789 K.quoted=\"two words\" K.slash=/");
  Fields f;
  // Several rows share K.absent, which shows what each reader does with a missing key. For
  // strings, the size column is the bound of the copy.
  const TicketDataEntry table[] = {
      {"K.absent", &f.absentFlag, 4, CheckTicketKey},
      {"K.present", &f.presentFlag, 4, CheckTicketKey},
      {"K.int", &f.i3abc, 4, GetTicketInteger},
      {"K.absent", &f.iAbsent, 4, GetTicketInteger},
      {"K.empty", &f.iEmpty, 4, GetTicketInteger},
      {"K.signed", &f.iSigned, 4, GetTicketInteger},
      {"K.huge", &f.iHuge, 4, GetTicketInteger},
      {"K.absent", &f.fAbsent, 4, GetTicketFloat},
      {"K.float", &f.fValue, 4, GetTicketFloat},
      {"K.bytes", f.plain, sizeof f.plain, GetTicketString},
      {"K.bytes", f.bytes, sizeof f.bytes, GetTicketStringConvertedToPrtLang},
      {"K.bytes", f.bytesUtf8, sizeof f.bytesUtf8, GetTicketStringConvertedToPrtLangForUTF8},
      {"K.absent", f.absentText, sizeof f.absentText, GetTicketStringConvertedToPrtLang},
      {"K.cjk", f.cjkLegacy, sizeof f.cjkLegacy, GetTicketStringConvertedToPrtLang},
      {"K.cjk", f.cjkUtf8, sizeof f.cjkUtf8, GetTicketStringConvertedToPrtLangForUTF8},
      {"K.emoji", f.emoji, sizeof f.emoji, GetTicketStringConvertedToPrtLangForUTF8},
      {"K.long", f.cut, sizeof f.cut, GetTicketStringConvertedToPrtLang},
      {"K.quoted", f.quoted, sizeof f.quoted, GetTicketString},
      {"K.slash", f.one, sizeof f.one, GetTicketStringConvertedToPrtLang},
  };
  // The whole table returns 1 even though some keys are missing and some values are refused.
  EXPECT_EQ(GetTicketFromArray(job.options, table, static_cast<int>(std::size(table))), 1);

  // CheckTicketKey stores 1 for a missing key and 0 for a present one.
  EXPECT_EQ(f.absentFlag, 1);
  EXPECT_EQ(f.presentFlag, 0);
  // "3abc" reads as its leading digits, 3. A missing key gives -1 from the integer and float
  // readers, while an empty value gives 0.
  EXPECT_EQ(f.i3abc, 3);
  EXPECT_EQ(f.iAbsent, -1);
  EXPECT_EQ(f.iEmpty, 0) << "an empty integer is present, not absent";
  EXPECT_EQ(f.iSigned, -12);
  // 99999999999 does not fit in int32_t and is held at INT32_MAX.
  EXPECT_EQ(f.iHuge, INT32_MAX);
  EXPECT_EQ(f.fAbsent, -1.0f);
  EXPECT_EQ(f.fValue, 1.5f);
  // Both converting readers turn the slash-separated decimal byte list /72/105 into "Hi", while
  // GetTicketString copies it as text.
  EXPECT_STREQ(f.plain, "/72/105") << "the plain reader does not decode byte lists";
  EXPECT_STREQ(f.bytes, "Hi");
  EXPECT_STREQ(f.bytesUtf8, "Hi");
  EXPECT_STREQ(f.absentText, "");
  // The legacy converter drops the multibyte sequence of K.cjk and keeps "ab", and the UTF-8
  // converter keeps it. The sequence in K.emoji is dropped even by the UTF-8 converter.
  EXPECT_STREQ(f.cjkLegacy, "ab");
  EXPECT_STREQ(f.cjkUtf8, "a\xe6\xbc\xa2" "b");
  EXPECT_STREQ(f.emoji, "ab");
  EXPECT_EQ(std::string(f.cut), std::string("01234567890123456789012345678901"));
  // The reader removes the double quotes and keeps the blank between the words.
  EXPECT_STREQ(f.quoted, "two words");
  // A lone "/" is copied as text, not decoded as an empty byte list.
  EXPECT_STREQ(f.one, "/");
}

TEST(GetTicketFromArray, ACountBelowOneReadsNothing) {
  FilterJob job;
  job.options.Parse("K.int=5");
  int32_t v = 77;
  const TicketDataEntry table[] = {{"K.int", &v, 4, GetTicketInteger}};
  // Counts of 0 and -3 both still return 1, and v keeps its 77.
  EXPECT_EQ(GetTicketFromArray(job.options, table, 0), 1);
  EXPECT_EQ(GetTicketFromArray(job.options, table, -3), 1);
  EXPECT_EQ(v, 77);
}

TEST(GetTicketFromArray, AByteListLongerThanTheWorkBufferIsCutBeforeDecoding) {
  // 341 entries of "/65" fill the 1023-byte work copy; the "/66" entries fall outside.
  std::string value;
  for (int i = 0; i < 341; ++i) value += "/65";
  for (int i = 0; i < 20; ++i) value += "/66";
  FilterJob job;
  job.options.Parse("K.big=" + value);
  char out[512] = {};
  const TicketDataEntry table[] = {{"K.big", out, sizeof out, GetTicketStringConvertedToPrtLang}};
  GetTicketFromArray(job.options, table, 1);
  // 341 entries of three bytes each make 1023 bytes, and each decodes to one character. That gives
  // exactly 341 'A' with no 'B', which fits the 512-byte output.
  EXPECT_EQ(std::string(out), std::string(341, 'A'));
}

TEST(GetTicketFromArray, PasswordsNeverPassAsReceived) {
  FilterJob job;
  job.options.Parse("K.pw=secret123");
  // The test checks only that the password text does not appear. What the reader writes in its
  // place is not checked.
  char out[2048];
  std::memset(out, 'x', sizeof out);
  const TicketDataEntry table[] = {{"K.pw", out, sizeof out, GetTicketPasswordStringConvertedToEncryption}};
  GetTicketFromArray(job.options, table, 1);
  EXPECT_EQ(std::string(out).find("secret123"), std::string::npos);
}

}  // namespace
// The row's PJL value rule clears a text the printer could not take as a
// quoted value or as an unquoted number; sizes come from the fields.
struct RuleCase {
  const char* name;
  const char* value;
  PjlValueRule rule;
  const char* expected;
};
KQ_CASE_PRINTS_AS_NAME(RuleCase)

class PjlValueRuleTable : public ::testing::TestWithParam<RuleCase> {};

// FixedText<12> holds 11 characters and a terminator. In the cut_at_the_field case, the
// 16-character value keeps "0123456789a".
TEST_P(PjlValueRuleTable, ClearsWhatTheRuleRefuses) {
  const RuleCase& c = GetParam();
  JobOptions options;
  options.Parse(std::string("K.v=") + c.value);
  FixedText<12> field;
  const TicketDataEntry table[] = {TicketText("K.v", field, GetTicketStringConvertedToPrtLang, c.rule)};
  GetTicketFromArray(options, table, 1);
  EXPECT_EQ(field.view(), c.expected);
}

// Each case's name field becomes its test name. A refused value leaves the field empty, while
// PjlValueRule::None keeps the double quote that Quoted refuses.
INSTANTIATE_TEST_SUITE_P(
    Rows, PjlValueRuleTable,
    ::testing::Values(RuleCase{"quoted_plain", "abc", PjlValueRule::Quoted, "abc"},
                      RuleCase{"quoted_double_quote", "'a\"b'", PjlValueRule::Quoted, ""},
                      RuleCase{"quoted_line_feed_by_bytes", "/97/10/98", PjlValueRule::Quoted, ""},
                      RuleCase{"none_keeps_it", "'a\"b'", PjlValueRule::None, "a\"b"},
                      RuleCase{"digits", "0042", PjlValueRule::Digits, "0042"},
                      RuleCase{"digits_refuses_sign", "-1", PjlValueRule::Digits, ""},
                      RuleCase{"digits_refuses_letters", "12a", PjlValueRule::Digits, ""},
                      RuleCase{"cut_at_the_field", "0123456789abcdef", PjlValueRule::None, "0123456789a"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace kq
