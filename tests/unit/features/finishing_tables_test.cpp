// The finishing attribute table and the booklet attributes, run in-process
// from job options to the lines they write.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "filter/features/device.h"
#include "filter/features/finishing.h"
#include "tests/unit/features/job_under_test.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// Job options: driver-private names get the print-settings prefix.
std::string Options(std::initializer_list<std::string_view> settings) {
  // Joins the settings with single spaces; names that begin with media=, QZ, number-up or
  // orientation-requested pass unchanged and all others get the print-settings prefix, so
  // {"TrimmerSwitchTicket=0", "media=A5"} gives the prefixed trimmer setting, a space, then
  // media=A5.
  std::string out;
  for (std::string_view s : settings) {
    // A space goes only between settings, never before the first, so two results joined with " "
    // (as the coil-punch cases do) still parse as one list.
    if (!out.empty()) out += ' ';
    if (!s.starts_with("media=") && !s.starts_with("QZ") && !s.starts_with("number-up") &&
        !s.starts_with("orientation-requested")) {
      out += "com.korvane.vq.tqa.printsettings.";
    }
    out += s;
  }
  return out;
}

// The finishing attributes the options write.
std::string FeatureLines(const std::string& options) {
  // Each call gets a fresh job, so no table, ticket or output carries over between cases; the
  // table is bound first, the ticket is then read from the parsed options, and only then are the
  // lines written.
  JobUnderTest t;
  t.job.options.Parse(options);
  FeaturesInializeDescriptionTableFromFilter(t.job);
  FeaturesGetTicketFromPDE(t.job);
  FeaturesOutputXPJLCommandFromFilter(t.job);
  // Out flushes the memory stream, so the string holds every line the output step wrote, in order.
  return t.Out();
}

// Attr("TABS=OFF") yields @PJL SET JOBATTR="@TABS=OFF" and a line feed, the shape of each
// finishing attribute line.
std::string Attr(std::string_view value) { return "@PJL SET JOBATTR=\"@" + std::string(value) + "\"\n"; }

// Builds every row of the bound format table with the row's own parameters and checks the line is
// non-empty, ends in a line feed and keeps no '%', so each format directive in a row was replaced.
TEST(FeaturesFmtTable, EveryRowBindsAndBuildsAWholeLine) {
  JobUnderTest t;
  FeaturesInializeDescriptionTableFromFilter(t.job);
  ASSERT_TRUE(t.job.featuresTables.bound);
  XpjlOptionFeatures& r = t.job.xpjlOptionFeatures;
  // Rows are built from these values, so each is set to "1" before the loop; offsetPages and
  // offsetUnits get the same value on their own lines.
  for (auto* f : {&r.tabMarginShift, &r.trimmerCuttingSize, &r.trimmerWidth, &r.trimmerHeight, &r.trimmerAdjust,
                  &r.numInSequence}) {
    f->set("1");
  }
  r.offsetPages.set("1");
  r.offsetUnits.set("1");
  for (int i = 0; i < kFeaturesFmtRows; ++i) {
    const PrtFmtEntry& row = t.job.featuresTables.FeaturesFmtTable[i];
    // n is the length built into command; asserting it is above zero stops the row before
    // command[n - 1] could index before the buffer.
    char command[kCommandLimit];
    const size_t n = BuildPrintComand(row.printCommandString, row.parameters, command, sizeof command,
                                      text::TextEncoding::Legacy);
    ASSERT_GT(n, 0u) << "row " << i;
    EXPECT_EQ(command[n - 1], '\n') << "row " << i;
    EXPECT_EQ(std::string(command, n).find('%'), std::string::npos) << "row " << i;
  }
}

struct FeatureCase {
  const char* name;
  std::string options;
  std::string expected;
};
KQ_CASE_PRINTS_AS_NAME(FeatureCase)
std::string CaseName(const ::testing::TestParamInfo<FeatureCase>& info) { return info.param.name; }

class FeatureRows : public ::testing::TestWithParam<FeatureCase> {};
// The whole output is compared, so a missing, extra or reordered line fails the case.
TEST_P(FeatureRows, WriteTheAttributesOfTheSettings) { EXPECT_EQ(FeatureLines(GetParam().options), GetParam().expected); }

// Shared base for the coil-punch face cases: eject choice 1, coil punch with its face setting on
// and no tab media. Traced through the cases, the face is UP when any of A5 media, the A5 flag,
// tab media or the tab flag is set and OFF otherwise; with two holes or a false face setting it is
// OFF, and with the face setting absent no FACE line is written.
const std::string kCoilA5 = Options({"EjectOptionsListTicket=1", "QZNumPunchHoles=CoilPunch", "CoilPunchFaceTicket=true",
                                     "featuresMediaTypeTabTicket=false", "whetherMediaTypeTabTicket=0"});

// The cases show the rules: no options write nothing; the tab shift is cut to four bytes (123456
// gives 1234) and a quote drops its line; trimmer select 2 with the switch on writes TRMR twice,
// then TRFW=0 and TROP=0, while select 3 writes width, height and adjustment, a negative one kept;
// switches set to 0 write TRMR=0 or MDOC=0; offset stacking 2 and 3 write nothing while 4 and 5
// write JOBOFFSET PAGES or COPIES before OCSN; eject choices 2 to 5 give DOWN, UP, DOWN_REVERSE
// and UP_REVERSE.
INSTANTIATE_TEST_SUITE_P(
    Settings, FeatureRows,
    ::testing::Values(
        FeatureCase{"nothing_set", "", ""},
        FeatureCase{"tab_margin_off", Options({"TabMarginSwitchTicket=0"}), Attr("TABS=OFF")},
        FeatureCase{"tab_margin_shift", Options({"TabMarginSwitchTicket=1", "TabMarginMMShiftTicket=120"}),
                    Attr("TABS=120")},
        FeatureCase{"tab_margin_shift_cut_to_four_bytes",
                    Options({"TabMarginSwitchTicket=1", "TabMarginMMShiftTicket=123456"}), Attr("TABS=1234")},
        FeatureCase{"tab_margin_shift_with_a_quote_leaves_the_line_out",
                    Options({"TabMarginSwitchTicket=1", "TabMarginMMShiftTicket='1\"2'"}), ""},
        FeatureCase{"trimmer_switch_and_select_2_write_trmr_twice",
                    Options({"TrimmerSwitchTicket=1", "TrimmerSelectTicket=2", "TrimmerMMCuttingSizeTicket=2100"}),
                    Attr("TRMR=2100") + Attr("TRMR=2100") + Attr("TRFW=0") + Attr("TROP=0")},
        FeatureCase{"trimmer_select_3",
                    Options({"TrimmerSelectTicket=3", "TrimmerWidthMMSizeTicket=300", "TrimmerHeightMMSizeTicket=200",
                             "TrimmerAdjustMMSizeTicket=2"}),
                    Attr("TRMR=300") + Attr("TRFW=200") + Attr("TROP=2")},
        FeatureCase{"trimmer_select_3_negative_adjustment",
                    Options({"TrimmerSelectTicket=3", "TrimmerWidthMMSizeTicket=300", "TrimmerHeightMMSizeTicket=200",
                             "TrimmerAdjustMMSizeTicket=-12"}),
                    Attr("TRMR=300") + Attr("TRFW=200") + Attr("TROP=-12")},
        FeatureCase{"trimmer_off", Options({"TrimmerSwitchTicket=0"}), Attr("TRMR=0")},
        FeatureCase{"number_in_sequence", Options({"NumInSequenceSwitchTicket=1", "NumInSequenceLArrowTicket=25"}),
                    Attr("MDOC=25")},
        FeatureCase{"number_in_sequence_off", Options({"NumInSequenceSwitchTicket=0"}), Attr("MDOC=0")},
        FeatureCase{"offset_stacking_2_writes_nothing",
                    Options({"OffsetStackingListTicket=2", "OffsetStackingPagesLArrowTicket=10"}), ""},
        FeatureCase{"offset_stacking_3_writes_nothing",
                    Options({"OffsetStackingListTicket=3", "OffsetStackingUnitsLArrowTicket=10"}), ""},
        FeatureCase{"offset_stacking_by_pages",
                    Options({"OffsetStackingListTicket=4", "OffsetStackingPagesLArrowTicket=10"}),
                    "@PJL SET JOBOFFSET=PAGES\n" + Attr("OCSN=10")},
        FeatureCase{"offset_stacking_by_copies",
                    Options({"OffsetStackingListTicket=5", "OffsetStackingUnitsLArrowTicket=99999"}),
                    "@PJL SET JOBOFFSET=COPIES\n" + Attr("OCSN=99999")},
        FeatureCase{"offset_pages_with_a_line_feed_leave_their_line_out",
                    Options({"OffsetStackingListTicket=4", "OffsetStackingPagesLArrowTicket=/49/10/64"}),
                    "@PJL SET JOBOFFSET=PAGES\n"},
        FeatureCase{"face_down", Options({"EjectOptionsListTicket=2"}), Attr("FACE=DOWN")},
        FeatureCase{"face_up", Options({"EjectOptionsListTicket=3"}), Attr("FACE=UP")},
        FeatureCase{"face_down_reverse", Options({"EjectOptionsListTicket=4"}), Attr("FACE=DOWN_REVERSE")},
        FeatureCase{"face_up_reverse", Options({"EjectOptionsListTicket=5"}), Attr("FACE=UP_REVERSE")},
        FeatureCase{"coil_punch_plain_media_face_off", kCoilA5 + " " + Options({"whetherMediaSizeA5Ticket=0"}),
                    Attr("FACE=OFF")},
        FeatureCase{"coil_punch_a5_media_face_up",
                    kCoilA5 + " " + Options({"media=A5", "whetherMediaSizeA5Ticket=0"}), Attr("FACE=UP")},
        FeatureCase{"coil_punch_a5_special_page_face_up", kCoilA5 + " " + Options({"whetherMediaSizeA5Ticket=1"}),
                    Attr("FACE=UP")},
        FeatureCase{"coil_punch_a5_media_and_special_page_face_up",
                    kCoilA5 + " " + Options({"media=A5", "whetherMediaSizeA5Ticket=1"}), Attr("FACE=UP")},
        FeatureCase{"coil_punch_tab_media_face_up",
                    Options({"EjectOptionsListTicket=1", "QZNumPunchHoles=CoilPunch", "CoilPunchFaceTicket=true",
                             "featuresMediaTypeTabTicket=true", "whetherMediaTypeTabTicket=0"}),
                    Attr("FACE=UP")},
        FeatureCase{"coil_punch_tab_special_page_face_up",
                    Options({"EjectOptionsListTicket=1", "QZNumPunchHoles=CoilPunch", "CoilPunchFaceTicket=true",
                             "featuresMediaTypeTabTicket=false", "whetherMediaTypeTabTicket=1"}),
                    Attr("FACE=UP")},
        FeatureCase{"coil_punch_both_tab_face_up",
                    Options({"EjectOptionsListTicket=1", "QZNumPunchHoles=CoilPunch", "CoilPunchFaceTicket=true",
                             "featuresMediaTypeTabTicket=true", "whetherMediaTypeTabTicket=1"}),
                    Attr("FACE=UP")},
        FeatureCase{"two_holes_face_off",
                    Options({"EjectOptionsListTicket=1", "QZNumPunchHoles=2Holes", "CoilPunchFaceTicket=true"}),
                    Attr("FACE=OFF")},
        FeatureCase{"coil_face_setting_false_face_off",
                    Options({"EjectOptionsListTicket=1", "QZNumPunchHoles=CoilPunch", "CoilPunchFaceTicket=false"}),
                    Attr("FACE=OFF")},
        FeatureCase{"coil_face_setting_absent_no_face_line",
                    Options({"EjectOptionsListTicket=1", "QZNumPunchHoles=CoilPunch"}), ""}),
    CaseName);

// The fields after name are passed in this order, as a braced list, to WriteBookletAttributes; the
// first case passes orientation -1 and empty texts.
struct BookletCase {
  const char* name;
  const char* numberUp;
  int32_t orientation;
  const char* signature;
  const char* volume;
  std::string expected;
};
KQ_CASE_PRINTS_AS_NAME(BookletCase)
std::string BookletName(const ::testing::TestParamInfo<BookletCase>& info) { return info.param.name; }

class BookletAttributes : public ::testing::TestWithParam<BookletCase> {};
TEST_P(BookletAttributes, WriteDirectionBindingAndDivision) {
  const BookletCase& c = GetParam();
  JobUnderTest t;
  // The settings go straight to WriteBookletAttributes, with no options parsed and no ticket read,
  // so only its own rules are tested.
  WriteBookletAttributes(t.job.output, {c.numberUp, c.orientation, c.signature, c.volume});
  EXPECT_EQ(t.Out(), c.expected);
}

// Every expected output begins with the direction line, so these two cover it.
const std::string kPortrait = Attr("DIND=PORTRAIT");
const std::string kLandscape = Attr("DIND=LANDSCAPE");
// Direction: number-up and orientation (1,3), (2,4), (4,1) and the empty case give PORTRAIT, while
// (1,4), (2,1), (6,6) and (1,5) give LANDSCAPE. Binding: LeftSigCenterStaple or RightSig writes
// LEFT or RIGHT, None writes DIBB=OFF and DIBK=OFF whatever the volume, and Saddle writes no DIBB.
// Division: with a signature other than None, volume None or empty gives NONEDIVIDE and a number
// gives MANUALDIVIDE.
INSTANTIATE_TEST_SUITE_P(
    Settings, BookletAttributes,
    ::testing::Values(
        BookletCase{"no_settings", "", -1, "", "", kPortrait},
        BookletCase{"left_signature_no_division", "1", 3, "LeftSigCenterStaple", "None",
                    kPortrait + Attr("DIBB=LEFT") + Attr("DIBK=NONEDIVIDE")},
        BookletCase{"right_signature_divided", "1", 3, "RightSig", "5",
                    kPortrait + Attr("DIBB=RIGHT") + Attr("DIBK=MANUALDIVIDE")},
        BookletCase{"signature_without_side_or_volume", "1", 3, "Saddle", "", kPortrait + Attr("DIBK=NONEDIVIDE")},
        BookletCase{"signature_none", "1", 4, "None", "5", kLandscape + Attr("DIBB=OFF") + Attr("DIBK=OFF")},
        BookletCase{"two_up_orientation_1_landscape", "2", 1, "", "", kLandscape},
        BookletCase{"six_up_orientation_6_landscape", "6", 6, "", "", kLandscape},
        BookletCase{"two_up_orientation_4_portrait", "2", 4, "", "", kPortrait},
        BookletCase{"one_up_orientation_5_landscape", "1", 5, "", "", kLandscape},
        BookletCase{"four_up_orientation_1_portrait", "4", 1, "", "", kPortrait}),
    BookletName);

// The booklet lines depend on utf8Mode: a job without it writes nothing even with a signature,
// while the UTF-8 job writes direction, binding and division.
TEST(BookletAttributes, OnlyOnAUtf8Printer) {
  JobUnderTest legacy;
  legacy.job.options.Parse("QZSignature=LeftSig");
  OutputXPJLCommandforBooklet(legacy.job);
  EXPECT_EQ(legacy.Out(), "");

  JobUnderTest utf8;
  utf8.job.utf8Mode = true;
  // number-up=2 with orientation 1 gives LANDSCAPE, as in the two_up_orientation_1_landscape case,
  // and QZSigVol=None gives NONEDIVIDE.
  utf8.job.options.Parse("QZSignature=LeftSig QZSigVol=None number-up=2 orientation-requested=1");
  CommentGetTicketFromPDE(utf8.job);  // the snapshot the booklet reads
  OutputXPJLCommandforBooklet(utf8.job);
  EXPECT_EQ(utf8.Out(), kLandscape + Attr("DIBB=LEFT") + Attr("DIBK=NONEDIVIDE"));
}

}  // namespace
}  // namespace kq::test
