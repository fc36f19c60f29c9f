// Text conversions to the printer's encodings and the byte-list form.
#include <gtest/gtest.h>

#include <string>

#include "common/text/bytelist.h"
#include "common/text/pjl_value.h"
#include "common/text/utf8.h"
#include "tests/support/case_name.h"

namespace kq::text {
namespace {

struct ConvertCase {
  const char* name;
  std::string source;
  size_t size;
  std::string legacy;
  std::string utf8;
};
KQ_CASE_PRINTS_AS_NAME(ConvertCase)

class Convert : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Convert, BothModes) {
  const ConvertCase& c = GetParam();
  std::string out(c.size + 4, '\x7f');  // guard bytes after the field
  const size_t n = ConvertUTF8ToEncoding(c.source, out.data(), c.size);
  EXPECT_EQ(std::string(out.data(), n), c.legacy);
  EXPECT_EQ(out[n], '\0');
  EXPECT_EQ(out.substr(c.size), std::string(4, '\x7f')) << "wrote past the field";

  std::string out8(c.size + 4, '\x7f');
  const size_t n8 = ConvertUTF8ToEncodingForUTF8(c.source, out8.data(), c.size);
  EXPECT_EQ(std::string(out8.data(), n8), c.utf8);
  EXPECT_EQ(out8.substr(c.size), std::string(4, '\x7f'));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Convert,
    ::testing::Values(
        ConvertCase{"ascii", "Hello", 16, "Hello", "Hello"},
        ConvertCase{"latin1", "Zo\xc3\xab", 16, "Zo\xeb", "Zo\xc3\xab"},
        // A CJK ideograph is dropped in legacy mode and kept in UTF-8 mode.
        ConvertCase{"cjk", "a\xe6\xbc\xa2" "b", 16, "ab", "a\xe6\xbc\xa2" "b"},
        // Characters outside the BMP are dropped in both modes.
        ConvertCase{"emoji", "a\xf0\x9f\x98\x80" "b", 16, "ab", "ab"},
        ConvertCase{"invalid", "ab\xff" "cd", 16, "", ""},
        ConvertCase{"overlong", "\xc0\xaf", 16, "", ""},
        ConvertCase{"surrogate", "\xed\xa0\x80", 16, "", ""},
        // 40 ASCII characters into a 33-byte field keep 32.
        ConvertCase{"cut", std::string(40, 'x'), 33, std::string(32, 'x'), std::string(32, 'x')},
        // A cut never ends inside a UTF-8 sequence.
        ConvertCase{"cut_utf8", "ab\xc3\xab", 4, "ab\xeb", "ab"},
        ConvertCase{"empty", "", 8, "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Utf8Cut, BacksOffToWholeCharacters) {
  const std::string s = "a\xe6\xbc\xa2" "b";  // 1 + 3 + 1 bytes
  EXPECT_EQ(Utf8CutLength(s, 10), 5u);
  EXPECT_EQ(Utf8CutLength(s, 4), 4u);
  EXPECT_EQ(Utf8CutLength(s, 3), 1u);
  EXPECT_EQ(Utf8CutLength(s, 1), 1u);
  char buf[4];
  CopyUtf8Prefix(buf, sizeof buf, s, 96);  // the buffer limit wins
  EXPECT_STREQ(buf, "a");
}

struct ByteListCase {
  std::string in;
  std::string out;
};

TEST(ByteList, DecodesInPlace) {
  const ByteListCase cases[] = {
      {"/72/105", "Hi"},   {"/65/66/67", "ABC"}, {"/65/0/67", "A"}, {"/300", ""},
      {"/", "/"},          {"Hi", "Hi"},         {"", ""},          {"/-191", "A"},
      {"/65x/66", "AB"},   {"/x/66", ""},        {"/256/65", ""},   {"/99999999999/65", ""},
      // Negative values of any length are taken modulo 256.
      {"/-1000127", "A"},  {"/-4294967231", "A"}, {"/-256/65", ""},
      // Leading blanks and a plus sign, as for any decimal integer.
      {"/ 72/\t105", "Hi"}, {"/+72/105", "Hi"},
  };
  for (const auto& c : cases) {
    char buf[64] = {};
    c.in.copy(buf, sizeof buf - 1);
    numstrtochar(buf, sizeof buf);
    EXPECT_EQ(std::string(buf), c.out) << "input " << c.in;
  }
}

TEST(ByteList, EscapedFormRoundTripsThroughTheDecoder) {
  for (const char* v : {"Hi", "/etc", "it's", "a,b", "back\\slash", "Zo\xc3\xab, x"}) {
    const std::string escaped = EscapeText(v);
    char buf[256] = {};
    escaped.copy(buf, sizeof buf - 1);
    numstrtochar(buf, sizeof buf);
    EXPECT_EQ(std::string(buf), v);
  }
  EXPECT_EQ(EscapeText("Hi"), "Hi");
  EXPECT_EQ(EscapeText("a,b"), "/97/44/98");
}

TEST(PjlValue, RejectsWhatCouldLeaveTheQuotedText) {
  for (TextEncoding encoding : {TextEncoding::Legacy, TextEncoding::Utf8}) {
    EXPECT_TRUE(IsPjlSafeText("alice", encoding));
    EXPECT_TRUE(IsPjlSafeText("", encoding));
    for (const std::string& bad : {std::string("a\"b"), std::string("a\rb"), std::string("a\nb"),
                                  std::string("a\x1b" "b"), std::string("a\x7f"), std::string("a\0b", 3)}) {
      EXPECT_FALSE(IsPjlSafeText(bad, encoding)) << bad;
    }
  }
  EXPECT_TRUE(IsAllDigits("0123"));
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12a"));
}

// Beyond ASCII the control characters depend on how the printer reads the
// bytes: UTF-8 line separators in UTF-8 mode, the C1 bytes in Latin-1. A
// printer reading UTF-8 takes only well-formed UTF-8: any other byte could
// be read as Latin-1, where 0x85 ends a line.
struct EncodedCase {
  const char* name;
  std::string value;
  bool legacySafe;
  bool utf8Safe;
};

void PrintTo(const EncodedCase& c, std::ostream* os) { *os << c.name; }

const EncodedCase kEncodedCases[] = {
    {"latin1_e_diaeresis", "Zo\xeb", true, false},
    {"utf8_e_diaeresis", "Zo\xc3\xab", true, true},
    {"utf8_cjk", "\xe6\x96\x87\xe6\x9b\xb8", false, true},
    {"utf8_emoji", "\xf0\x9f\x98\x80", false, true},
    {"utf8_next_line", "a\xc2\x85" "b", false, false},
    {"utf8_line_separator", "a\xe2\x80\xa8" "b", false, false},
    {"utf8_paragraph_separator", "a\xe2\x80\xa9" "b", false, false},
    {"utf8_en_dash", "a\xe2\x80\x93" "b", false, true},
    {"utf8_cut_separator", "a\xe2\x80", false, false},
    {"latin1_next_line", "a\x85" "b", false, false},
    {"raw_next_line_then_pjl", "a\x85@PJL SET INJ=1", false, false},
    {"latin1_c1_first", "a\x80", false, false},
    {"latin1_c1_last", "a\x9f", false, false},
    {"latin1_nbsp", "a\xa0" "b", true, false},
    {"overlong_slash", "a\xc0\xaf", true, false},
    {"overlong_next_line", "a\xe0\x82\x85", false, false},
    {"surrogate", "a\xed\xa0\x80", false, false},
    {"past_last_code_point", "a\xf4\x90\x80\x80", false, false},
    {"lone_lead_byte", "a\xc3", true, false},
};

class PjlValueEncoding : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(PjlValueEncoding, ControlCharactersFollowTheEncoding) {
  const EncodedCase& c = GetParam();
  EXPECT_EQ(IsPjlSafeText(c.value, TextEncoding::Legacy), c.legacySafe);
  EXPECT_EQ(IsPjlSafeText(c.value, TextEncoding::Utf8), c.utf8Safe);
}

INSTANTIATE_TEST_SUITE_P(Values, PjlValueEncoding, ::testing::ValuesIn(kEncodedCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kq::text
