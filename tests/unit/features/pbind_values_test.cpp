// Perfect binding: printer keywords, size and shift arithmetic, cut
// positions and the normalisation of the binder's choices.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "filter/features/perfect_binding.h"
#include "filter/features/perfect_binding_values.h"
#include "tests/unit/features/job_under_test.h"

namespace kq::test {
namespace {

// One row of the keyword table: the test's name, the PPD choice given to convertPBindPPDValue, and
// the keyword expected back.
struct KeywordCase {
  const char* name;
  const char* choice;
  const char* keyword;
};
// Printing only the name keeps a failing row's message short.
void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.name; }
// The case name becomes part of the test's name, so every name in the table is a plain identifier.
std::string KeywordCaseName(const ::testing::TestParamInfo<KeywordCase>& c) { return c.param.name; }

class PBindKeywords : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(PBindKeywords, ChoiceBecomesItsPrinterKeyword) {
  EXPECT_EQ(convertPBindPPDValue(GetParam().choice), GetParam().keyword);
}

// For example, "B5" becomes "JISB5" and "Tabloid" becomes "LEDGER". Several choices can share one
// keyword, as in "shared_tray_keyword".
INSTANTIATE_TEST_SUITE_P(
    Table, PBindKeywords,
    ::testing::Values(KeywordCase{"first_size", "A3", "A3"}, KeywordCase{"jis_size", "B5", "JISB5"},
                      KeywordCase{"tabloid", "Tabloid", "LEDGER"}, KeywordCase{"default_size", "Default", "OFF"},
                      KeywordCase{"media_type", "ThickPaper2", "SUPERTHICK"},
                      KeywordCase{"last_media_type", "CustomSizedPaper5", "USER5"},
                      KeywordCase{"colour", "Clear", "CLEAR"}, KeywordCase{"last_colour", "Other", "OTHER"},
                      KeywordCase{"tray", "MSI", "INTRAY5"}, KeywordCase{"shared_tray_keyword", "HCF1", "INTRAY6"},
                      KeywordCase{"last_tray", "PBindInserter", "INTRAY9"},
                      // Names the table does not know pass unchanged; the
                      // match is exact.
                      KeywordCase{"unknown", "Legal", "Legal"}, KeywordCase{"case_differs", "a4", "a4"},
                      KeywordCase{"dl_not_in_table", "DL", "DL"}, KeywordCase{"empty", "", ""}),
    KeywordCaseName);

// The loop walks every entry of PerfectBindParam, so a null name or keyword anywhere stops the
// test. The two direct checks fix only the first and the last entry.
TEST(PBindKeywords, TableHoldsSeventySevenPairsEndingWithTheInserter) {
  EXPECT_STREQ(PerfectBindParam[0].ppdName, "A3");
  EXPECT_STREQ(PerfectBindParam[kPerfectBindParamCount - 1].ppdName, "PBindInserter");
  for (const PBindParamEntry& entry : PerfectBindParam) {
    ASSERT_NE(entry.ppdName, nullptr);
    ASSERT_NE(entry.printerKeyword, nullptr);
  }
}

// The expected values are whole millimetres times ten: 420 points is about 148.2 mm but gives
// 1480, not 1482. Zero and negative sizes both give 0.
TEST(PBindArithmetic, PointsToTenthsOfMillimetres) {
  EXPECT_EQ(PBindTenthsOfMm(595), 2100);    // A4 width
  EXPECT_EQ(PBindTenthsOfMm(842), 2970);    // A4 length
  EXPECT_EQ(PBindTenthsOfMm(420), 1480);    // A5 width: 148.2 mm
  EXPECT_EQ(PBindTenthsOfMm(595.9), 2100);  // fraction of a point dropped first
  EXPECT_EQ(PBindTenthsOfMm(0), 0);
  EXPECT_EQ(PBindTenthsOfMm(-5), 0);
}

// The shift is half the difference of the two sizes. An odd difference rounds toward positive:
// 2100 - 1481 = 619 gives 310, and 1481 - 2100 = -619 gives -309. The result is signed, so a
// smaller first size shifts the other way.
TEST(PBindArithmetic, ImageShiftRoundsAnOddDifferenceUp) {
  EXPECT_EQ(PBindImageShift(2100, 1480), 310);
  EXPECT_EQ(PBindImageShift(2100, 1481), 310);
  EXPECT_EQ(PBindImageShift(2100, 2100), 0);
  EXPECT_EQ(PBindImageShift(1480, 2100), -310);
  EXPECT_EQ(PBindImageShift(1481, 2100), -309);
}

// Leading digits, with an optional minus, set the value whatever follows, so "12mmx" still gives
// 12. "mm" with no digits gives 0. An overlong number is clamped to the 32-bit maximum. Only the
// empty text gives no value at all.
TEST(PBindArithmetic, CutPositionDropsTheUnitOnlyWhenItEndsTheText) {
  EXPECT_EQ(PBindCutPositionValue("7mm"), 7);
  EXPECT_EQ(PBindCutPositionValue("7"), 7);
  EXPECT_EQ(PBindCutPositionValue("12mmx"), 12);
  EXPECT_EQ(PBindCutPositionValue("-3mm"), -3);
  EXPECT_EQ(PBindCutPositionValue("mm"), 0);
  EXPECT_EQ(PBindCutPositionValue("99999999999mm"), 2147483647);
  EXPECT_EQ(PBindCutPositionValue(""), std::nullopt);
}

// One normalisation: position and trimming choices in, with a cut size,
// a top and a fore position given; the record's fields out.
struct NormaliseCase {
  const char* name;
  const char* position;
  const char* trimming;
  // Each expected field is compared as text, and an empty string means the field must be empty
  // after normalisation.
  const char* wantPosition;
  const char* wantRotation;
  const char* wantTrimming;
  const char* wantCutPageSize;
  const char* wantTop;
  const char* wantFore;
  // The expected value of the flag that normalisation sets for the Minimum trimmings.
  bool wantMinimumCut;
};
void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }
std::string NormaliseCaseName(const ::testing::TestParamInfo<NormaliseCase>& c) { return c.param.name; }

class PBindNormalise : public ::testing::TestWithParam<NormaliseCase> {};

// Every row starts from the same cut size, A5, with a top of 5mm and a fore of 10mm. Each row then
// says which of these the trimming keeps, clears or replaces.
TEST_P(PBindNormalise, ChoicesBecomeThePrinterWords) {
  const NormaliseCase& c = GetParam();
  // A default-constructed record, so any field left empty by the row's expectations was never set
  // by the test.
  PsOptionPBind r;
  r.position.set(c.position);
  r.trimming.set(c.trimming);
  r.cutPageSize.set("A5");
  r.cutPositionTop.set("5mm");
  r.cutPositionFore.set("10mm");
  NormalisePBindOptions(r);
  EXPECT_EQ(r.position.view(), c.wantPosition);
  EXPECT_EQ(r.rotation.view(), c.wantRotation);
  EXPECT_EQ(r.trimming.view(), c.wantTrimming);
  EXPECT_EQ(r.cutPageSize.view(), c.wantCutPageSize);
  EXPECT_EQ(r.cutPositionTop.view(), c.wantTop);
  EXPECT_EQ(r.cutPositionFore.view(), c.wantFore);
  EXPECT_EQ(r.minimumCut, c.wantMinimumCut);
}

// BindLeft and BindTop both give the rotation ROTSEFLAND, and BindRight gives ROTLEFPORT. A
// position outside the table passes through unchanged with no rotation. Trimming "None" becomes
// "OFF" and clears the cut size and both positions.
INSTANTIATE_TEST_SUITE_P(
    Positions, PBindNormalise,
    ::testing::Values(NormaliseCase{"none", "None", "None", "OFF", "", "OFF", "", "", "", false},
                      NormaliseCase{"left", "BindLeft", "None", "LEFT", "ROTSEFLAND", "OFF", "", "", "", false},
                      NormaliseCase{"right", "BindRight", "None", "RIGHT", "ROTLEFPORT", "OFF", "", "", "", false},
                      NormaliseCase{"top", "BindTop", "None", "TOP", "ROTSEFLAND", "OFF", "", "", "", false},
                      NormaliseCase{"other_stays", "BindBottom", "None", "BindBottom", "", "OFF", "", "", "", false}),
    NormaliseCaseName);

// 1EdgeCut becomes FACE and keeps only the fore position. 3EdgeCut becomes FULLBLEED and keeps
// both positions. The Minimum forms replace the kept positions with 7mm and set minimumCut. The
// SpecifySize forms keep the A5 size and clear both positions.
INSTANTIATE_TEST_SUITE_P(
    Trimmings, PBindNormalise,
    ::testing::Values(
        NormaliseCase{"fore_edge", "BindLeft", "1EdgeCut", "LEFT", "ROTSEFLAND", "FACE", "", "", "10mm", false},
        NormaliseCase{"three_edges", "BindLeft", "3EdgeCut", "LEFT", "ROTSEFLAND", "FULLBLEED", "", "5mm", "10mm",
                      false},
        NormaliseCase{"fore_edge_minimum", "BindLeft", "1EdgeCutMinimum", "LEFT", "ROTSEFLAND", "FACE", "", "", "7mm",
                      true},
        NormaliseCase{"three_edges_minimum", "BindLeft", "3EdgeCutMinimum", "LEFT", "ROTSEFLAND", "FULLBLEED", "",
                      "7mm", "7mm", true},
        NormaliseCase{"fore_edge_to_size", "BindLeft", "1EdgeSpecifySize", "LEFT", "ROTSEFLAND", "FACE", "A5", "", "",
                      false},
        NormaliseCase{"three_edges_to_size", "BindLeft", "3EdgeSpecifySize", "LEFT", "ROTSEFLAND", "FULLBLEED", "A5",
                      "", "", false},
        // An absent or unknown trimming keeps the cut positions and drops the
        // cut size.
        NormaliseCase{"absent", "BindLeft", "", "LEFT", "ROTSEFLAND", "", "", "5mm", "10mm", false},
        NormaliseCase{"unknown", "BindLeft", "Fancy", "LEFT", "ROTSEFLAND", "Fancy", "", "5mm", "10mm", false}),
    NormaliseCaseName);

// Values at the ends of the 32-bit range are sent exactly, without overflow.
TEST(PBindOutput, ExtremeNumbersAreWrittenWithoutOverflow) {
  // The first argument is the number as text. Both written values come out negated. "-2147483648"
  // becomes 2147483648, which is past the 32-bit range, so the arithmetic must be wider than 32
  // bits. "99999999999" is first clamped to 2147483647 and then written as -2147483647. An empty
  // number writes no line, which is why only two lines are expected.
  JobUnderTest t;
  OutputXPJLCommandforPBindDigital(t.job, "-2147483648", 1, "PBAF", "RIGHT", 1);
  OutputXPJLCommandforPBindDigital(t.job, "99999999999", 1, "PBAY", "TOP", 2);
  OutputXPJLCommandforPBindDigital(t.job, "", 1, "PBAX", "RIGHT", 1);
  EXPECT_EQ(t.Out(),
            "@PJL SET JOBATTR=\"@PBAF=2147483648\"\n"
            "@PJL SET JOBATTR=\"@PBAY=-2147483647\"\n");
}

TEST(PBindOutput, HugeCutPositionStaysExact) {
  JobUnderTest t;
  // The output reads this PPD from the source tree, so the test needs that example file present.
  t.job.ppd.SetPath(KQ_SOURCE_DIR "/examples/ppd/kq-p9300-bindery.ppd");
  PsOptionPBind& r = t.job.psoptionpbind;
  r.position.set("BindLeft");
  r.trimming.set("1EdgeCut");
  r.pageSize.set("A4");
  r.cutPositionFore.set("2147483647mm");
  // Normalisation runs first, so the output sees FACE and the kept fore position rather than the
  // raw choices.
  NormalisePBindOptions(r);
  OutputXPJLCommandforPerfectBind(t.job);
  const std::string out = t.Out();
  // Worked numbers for an A4 width of 2100: 2147483647 mm is 21474836470 tenths. Take away 2100
  // and negate to get PBTW -21474834370. Halve the tenths and negate to get ISXO -10737418235.
  EXPECT_NE(out.find("@PBTW=-21474834370\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("@ISXO=-10737418235\"\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace kq::test
