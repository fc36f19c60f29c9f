// The command template engine: placeholders, conditions, empty values and
// the one rule for text that goes into a PJL line.
#include <gtest/gtest.h>

#include <string>

#include "filter/record/filter_job.h"
#include "filter/pjl/frame_tables.h"
#include "filter/pjl/template.h"
#include "tests/support/mem_stream.h"

namespace kq {
namespace {

// The buffer is filled with DEL bytes first, so the check on out[n] shows that the builder wrote a
// terminator after its n bytes. limit counts that terminator.
std::string Build(const char* format, const CmdParaTable* params, size_t limit = kCommandLimit,
                  text::TextEncoding encoding = text::TextEncoding::Legacy) {
  std::string out(limit, '\x7f');
  const size_t n = BuildPrintComand(format, params, out.data(), limit, encoding);
  EXPECT_EQ(out[n], '\0');
  return out.substr(0, n);
}

// Only %c, %s and %d take references. Other sequences such as %x, %% or a trailing % are copied as
// they stand, and references left over are ignored.
TEST(BuildPrintComand, ExpandsPlaceholders) {
  char user[16] = "alice";
  int32_t minusOne = -1;
  // The references fill the placeholders in order: quote, user text, quote, CR, LF.
  const ParamRef attr[] = {CharParam(&CTRLSym_DOUBLE), TextParam(user), CharParam(&CTRLSym_DOUBLE),
                           CharParam(&CTRLSym_CR), CharParam(&CTRLSym_LF)};
  const CmdParaTable attrTable{5, attr};
  const ParamRef dec[] = {IntParam(&minusOne)};
  const CmdParaTable decTable{1, dec};

  struct Case {
    const char* format;
    const CmdParaTable* params;
    std::string expected;
  } cases[] = {
      {"%c%c-12345X", &paraTableEscPercent, "\x1b%-12345X"},
      {"@PJL SET JOBATTR=%c@JOAU=%s%c%c%c", &attrTable, "@PJL SET JOBATTR=\"@JOAU=alice\"\r\n"},
      {"@PJL JOB MODE=PRINTER%c%c", &paraTableCrLf, "@PJL JOB MODE=PRINTER\r\n"},
      {"@PJL SET HOLD=STORE\n", nullptr, "@PJL SET HOLD=STORE\n"},
      {"@PJL SET X=%d\n", &decTable, "@PJL SET X=-1\n"},
      {"100%x and %% stay %d", &decTable, "100%x and %% stay -1"},
      {"%", nullptr, "%"},
      {"", &decTable, ""},
      // More references than placeholders: the extra ones are ignored.
      {"%c", &paraTableEscPercent, "\x1b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Build(c.format, c.params), c.expected) << c.format;
}

// Any one unusable value empties the whole command instead of leaving part of a line: an empty
// text, a quote, CR or LF, tab, another control byte, DEL, a zero character, a reference of the
// wrong type, too few references or no table.
TEST(BuildPrintComand, AnyEmptyOrUnusableValueWritesNothing) {
  char text[64] = {};
  const char zero = 0;
  int32_t number = 7;
  const ParamRef attr[] = {CharParam(&CTRLSym_DOUBLE), TextParam(text), CharParam(&CTRLSym_DOUBLE),
                           CharParam(&CTRLSym_CR), CharParam(&CTRLSym_LF)};
  const CmdParaTable attrTable{5, attr};
  const ParamRef box[] = {TextParam(text), CharParam(&CTRLSym_CR), CharParam(&CTRLSym_LF)};
  const CmdParaTable boxTable{3, box};
  const ParamRef zeroChar[] = {CharParam(&zero)};
  const CmdParaTable zeroTable{1, zeroChar};
  const ParamRef mismatch[] = {IntParam(&number)};
  const CmdParaTable mismatchTable{1, mismatch};

  const char* values[] = {"", "a\"b", "x\r\n@PJL SET OTHER=1", "tab\there", "bell\x07", "del\x7f"};
  for (const char* v : values) {
    // snprintf rewrites the shared buffer that the references point to, so each pass tries a new
    // value through the same tables.
    snprintf(text, sizeof text, "%s", v);
    EXPECT_EQ(Build("@PJL SET JOBATTR=%c@JOAU=%s%c%c%c", &attrTable), "") << v;
    EXPECT_EQ(Build("@PJL SET BOXNUMBER=%s%c%c", &boxTable), "") << v;
  }
  EXPECT_EQ(Build("@PJL A=%c\n", &zeroTable), "");
  EXPECT_EQ(Build("@PJL A=%s\n", &mismatchTable), "") << "an integer cannot fill %s";
  EXPECT_EQ(Build("@PJL A=%d %d\n", &mismatchTable), "") << "a missing parameter";
  EXPECT_EQ(Build("@PJL A=%d\n", nullptr), "");
}

// Beyond ASCII, what counts as a control character follows the printer's
// encoding mode: the UTF-8 line separators in UTF-8 mode, the C1 bytes in
// legacy mode. In UTF-8 mode bytes that are not UTF-8 are refused as well.
TEST(BuildPrintComand, ControlCharactersBeyondAsciiFollowTheEncodingMode) {
  char text[64] = {};
  const ParamRef list[] = {CharParam(&CTRLSym_DOUBLE), TextParam(text), CharParam(&CTRLSym_DOUBLE)};
  const CmdParaTable table{3, list};
  struct Case {
    const char* value;
    bool legacy;
    bool utf8;
  };
  // In legacy mode bytes are read as Latin-1, so C3 A9 are two printable characters while 80 and
  // 85 are C1 controls. In UTF-8 mode a lone E9 or 85 is not valid UTF-8, and E2 80 A8 and C2 85
  // are line separators.
  const Case cases[] = {
      {"caf\xc3\xa9", true, true},
      {"\xc4\x80ge", false, true},  // UTF-8 A macron: read as Latin-1 its second byte is a C1 control
      {"caf\xe9", true, false},
      {"a\xe2\x80\xa8@PJL", false, false},
      {"a\xc2\x85@PJL", false, false},
      {"a\x85@PJL", false, false},
  };
  for (const Case& c : cases) {
    snprintf(text, sizeof text, "%s", c.value);
    // A value passes only if the whole line comes back unchanged, and a refused one gives an empty
    // string.
    const std::string whole = std::string("@PJL X=\"") + c.value + "\"";
    EXPECT_EQ(Build("@PJL X=%c%s%c", &table, kCommandLimit, text::TextEncoding::Legacy), c.legacy ? whole : "")
        << c.value;
    EXPECT_EQ(Build("@PJL X=%c%s%c", &table, kCommandLimit, text::TextEncoding::Utf8), c.utf8 ? whole : "")
        << c.value;
  }
}

TEST(BuildPrintComand, ACommandLongerThanItsBufferIsDropped) {
  char text[64] = "0123456789";
  const ParamRef list[] = {TextParam(text)};
  const CmdParaTable table{1, list};
  // @PJL X= (7 bytes), ten digits and LF make 18 bytes, so a limit of 18 leaves no byte for the
  // terminator and a limit of 19 fits exactly.
  EXPECT_EQ(Build("@PJL X=%s\n", &table, 18), "") << "18 bytes leave no room for the terminator";
  EXPECT_EQ(Build("@PJL X=%s\n", &table, 19), "@PJL X=0123456789\n");
  const std::string longFormat(3000, 'a');
  // A 3000-byte format under the default limit is dropped, not cut to fit.
  EXPECT_EQ(Build(longFormat.c_str(), nullptr).size(), 0u);
}

// A null table and a table with zero rows both count as true. Otherwise every row must hold, so
// one false row makes the result 0.
TEST(ConditionCompare, IsAConjunction) {
  int32_t one = 1, two = 2, five = 5;
  char empty[4] = "", abc[8] = "abc";
  // StrNoNULLCampareFunc ignores its reference, so the second row needs only a nonempty value.
  const ComparationItem yes[] = {{&one, &one, IntCampareFunc}, {abc, nullptr, StrNoNULLCampareFunc}};
  const ComparationItem no[] = {{&one, &one, IntCampareFunc}, {&one, &two, IntCampareFunc}};
  const ComparationTable yesTable{2, yes}, noTable{2, no}, emptyTable{0, nullptr};
  EXPECT_EQ(ConditionCompare(nullptr), 1);
  EXPECT_EQ(ConditionCompare(&emptyTable), 1);
  EXPECT_EQ(ConditionCompare(&yesTable), 1);
  EXPECT_EQ(ConditionCompare(&noTable), 0);

  // Empty and null text behave alike here: StrContain is false for both even with an empty needle,
  // StrNotContain is true for both, and StrIsNULL is true. StrNoNULL is false for empty text.
  // StrLengthLessThan compares the length 3 with the referenced number: 5 gives 1 and 2 gives 0.
  struct Case {
    CompareFunc f;
    const void* value;
    const void* ref;
    int expected;
  } cases[] = {
      {IntCampareFunc, &one, &two, 0},           {IntNoEqualCampareFunc, &one, &two, 1},
      {IntNoEqualCampareFunc, &two, &two, 0},    {StrEqualCampareFunc, abc, "abc", 1},
      {StrEqualCampareFunc, abc, "ab", 0},       {StrContainCampareFunc, abc, "bc", 1},
      {StrContainCampareFunc, empty, "", 0},     {StrContainCampareFunc, nullptr, "a", 0},
      {StrNotContainCampareFunc, empty, "a", 1}, {StrNotContainCampareFunc, nullptr, "a", 1},
      {StrNotContainCampareFunc, abc, "b", 0},   {StrNoNULLCampareFunc, empty, nullptr, 0},
      {StrIsNULLCampareFunc, empty, nullptr, 1}, {StrIsNULLCampareFunc, nullptr, nullptr, 1},
      {StrIsNULLCampareFunc, abc, nullptr, 0},   {StrLengthLessThanCampareFunc, abc, &five, 1},
      {StrLengthLessThanCampareFunc, abc, &two, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.f(c.value, c.ref), c.expected);
}

// Rows with no condition are written. A conditional row is written only when its table holds, so
// mode 2 picks A=2 and skips A=3. The empty BOXNUMBER text builds an empty command, so nothing
// reaches out for that row.
TEST(OutputXPJLCommandFromArray, WritesRowsWhoseConditionsHold) {
  Output output;
  test::MemStream out, err;
  output.out = out.fp();
  output.err = err.fp();
  int32_t mode = 2, two = 2, three = 3;
  char empty[4] = "";
  const ComparationItem isTwo[] = {{&mode, &two, IntCampareFunc}};
  const ComparationItem isThree[] = {{&mode, &three, IntCampareFunc}};
  const ComparationTable condTwo{1, isTwo}, condThree{1, isThree};
  const ParamRef emptyText[] = {TextParam(empty), CharParam(&CTRLSym_CR), CharParam(&CTRLSym_LF)};
  const CmdParaTable emptyTable{3, emptyText};
  const PrtFmtEntry rows[] = {
      {"@PJL SET HOLD=STORE\n", nullptr, nullptr},
      {"@PJL SET A=2\n", nullptr, &condTwo},
      {"@PJL SET A=3\n", nullptr, &condThree},
      {"@PJL SET BOXNUMBER=%s%c%c", &emptyTable, nullptr},
  };
  OutputXPJLCommandFromArray(output, rows, 4);
  // A row count of zero writes nothing to either stream.
  OutputXPJLCommandFromArray(output, rows, 0);
  // Each diagnostic is the raw format followed by a newline, so formats that already end in LF
  // show two newlines.
  EXPECT_EQ(out.str(), "@PJL SET HOLD=STORE\n@PJL SET A=2\n");
  // One diagnostic line per row whose condition holds, empty commands included.
  EXPECT_EQ(err.str(),
            "#######prtFmtTable[i].printCommandString=@PJL SET HOLD=STORE\n\n"
            "#######prtFmtTable[i].printCommandString=@PJL SET A=2\n\n"
            "#######prtFmtTable[i].printCommandString=@PJL SET BOXNUMBER=%s%c%c\n");
}

}  // namespace
}  // namespace kq
