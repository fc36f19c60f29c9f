// The PRINTJOBINFO block: which version a PPD selects, and the basic and
// advanced lines a job's options give, run in-process.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "filter/features/device.h"
#include "filter/features/job_info.h"
#include "tests/unit/features/job_under_test.h"
#include "tests/unit/features/temp_ppd.h"

namespace kq::test {
namespace {

// PRINTJOBINFO lines from their texts after the prefix.
std::string Info(std::initializer_list<const char*> lines) {
  // Info({"NUP=1"}) gives @PJL COMMENT PRINTJOBINFO NUP=1 and a line feed; the lines keep the
  // order given, so the expectations fix the output order.
  std::string text;
  for (const char* line : lines) text += std::string("@PJL COMMENT PRINTJOBINFO ") + line + "\n";
  return text;
}

// A job of a colour device whose PPD defaults QZColorMode to Color.
const std::string kColourPpd =
    "*ColorDevice: True\n*QZPrinterLanguageEncoding: \"UTF-8\"\n*CommentOn: True\n" +
    PickOne("QZColorMode", "Color", {"Color", "Black"});

// The copies go in the fifth argument and the options in the sixth; the options are also parsed,
// and CommentGetTicketFromPDE takes its snapshot only after the path and options are in place.
void Prepare(FilterJob& job, const std::string& ppdPath, const std::string& options, const char* copies = "1") {
  job.args = {"q", "42", "alice", "t", copies, options};
  // An empty path is how the no-PPD case runs.
  job.ppd.SetPath(ppdPath);
  job.options.Parse(options);
  CommentGetTicketFromPDE(job);
}

// expected is the version SelectCommentVersion returns for ppdBody.
struct VersionCase {
  const char* name;
  const char* ppdBody;  // nullptr: no PPD
  CommentVersion expected;
  // PrintTo prints only the name in test failure messages.
  friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
};

class BlockVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(BlockVersion, IsChosenFromThePpd) {
  const VersionCase& c = GetParam();
  // In the no-PPD case the temporary file still exists, but the job gets an empty path.
  TempPpd ppd(c.ppdBody != nullptr ? c.ppdBody : "");
  JobUnderTest t;
  Prepare(t.job, c.ppdBody != nullptr ? ppd.path() : "", "");
  EXPECT_EQ(SelectCommentVersion(t.job), c.expected);
}

// An ISOLatin1 encoding gives V130 even with CommentOn False. A UTF-8 encoding gives V150 with
// CommentOn True and None without it, even with a listed PCFileName. A listed PCFileName gives
// V130, matched anywhere inside the name, with or without CommentOn; an unlisted one gives V150
// with CommentOn and None without. CommentOn alone, with no PCFileName or encoding, gives None, as
// does no PPD.
INSTANTIATE_TEST_SUITE_P(
    Ppds, BlockVersion,
    ::testing::Values(
        VersionCase{"legacy_encoding_ignores_comment_on",
                    "*QZPrinterLanguageEncoding: \"ISOLatin1\"\n*CommentOn: False\n", CommentVersion::V130},
        VersionCase{"utf8_with_comment_on", "*QZPrinterLanguageEncoding: \"UTF-8\"\n*CommentOn: True\n",
                    CommentVersion::V150},
        VersionCase{"utf8_without_comment_on", "*QZPrinterLanguageEncoding: \"UTF-8\"\n*PCFileName: \"KQM3050.PPD\"\n",
                    CommentVersion::None},
        VersionCase{"listed_model", "*PCFileName: \"KQM3050.PPD\"\n*CommentOn: True\n", CommentVersion::V130},
        VersionCase{"listed_model_inside_the_name", "*PCFileName: \"XKQC4150X.PPD\"\n", CommentVersion::V130},
        VersionCase{"unlisted_model_with_comment_on", "*PCFileName: \"KQM3000.PPD\"\n*CommentOn: True\n",
                    CommentVersion::V150},
        VersionCase{"unlisted_model", "*PCFileName: \"KQM3000.PPD\"\n", CommentVersion::None},
        VersionCase{"no_model_name_at_all", "*CommentOn: True\n", CommentVersion::None},
        VersionCase{"no_ppd", nullptr, CommentVersion::None}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// options becomes both the job's option argument and the parsed options; expected is the exact
// output.
struct LinesCase {
  const char* name;
  const char* options;
  std::string expected;
  // Only the command-line copies case changes this.
  const char* copies = "1";
  friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

class BasicLines : public ::testing::TestWithParam<LinesCase> {};

// Copies lines appear only with collate or nocollate: collate writes JOBCOPIES first and
// PAGECOPIES=1, nocollate writes PAGECOPIES first and JOBCOPIES=1; the count comes from the dialog
// copies, else the command line (4). Long edge gives DUPLEX; binding edge 3 gives TUMBLE even when
// one-sided, binding edge 1 gives SIMPLEX, and unknown sides with no binding edge drop the
// DUPLEXTYPE line.
TEST_P(BasicLines, SummariseCopiesDuplexColourLayoutAndFinishing) {
  const LinesCase& c = GetParam();
  TempPpd ppd(kColourPpd);
  JobUnderTest t;
  Prepare(t.job, ppd.path(), c.options, c.copies);
  // Only the basic lines are written, so nothing else lands in the stream.
  OutputXPJLCommandforCommentBasic(t.job);
  EXPECT_EQ(t.Out(), c.expected);
}

// Black gives GRAYSCALE and Auto drops the COLORMODE line. A saddle staple reports STAPLE=OFF.
// LeftSig turns the duplex to TUMBLE; a volume of 5Sheets gives THRESHOLD[5], 12 gives 12, None
// gives NONEDIVIDE, a missing or unusable volume gives NOBOOKLET, and QZSignature=None gives
// NOBOOKLET with SIMPLEX.
INSTANTIATE_TEST_SUITE_P(
    Options, BasicLines,
    ::testing::Values(
        LinesCase{"nothing", "", Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})},
        LinesCase{"nocollate_3_copies", "nocollate com.apple.print.PrintSettings.PMCopies..n.=3",
                  Info({"PAGECOPIES=3", "JOBCOPIES=1", "DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})},
        LinesCase{"collate_2_copies", "collate com.apple.print.PrintSettings.PMCopies..n.=2",
                  Info({"JOBCOPIES=2", "PAGECOPIES=1", "DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})},
        LinesCase{"collate_copies_from_the_command_line", "collate",
                  Info({"JOBCOPIES=4", "PAGECOPIES=1", "DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"}), "4"},
        LinesCase{"long_edge", "sides=two-sided-long-edge", Info({"DUPLEXTYPE=DUPLEX", "COLORMODE=COLOR", "NUP=1"})},
        LinesCase{"one_sided_with_binding_edge_3", "sides=one-sided DuplexBindingEdge..n.=3",
                  Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1"})},
        LinesCase{"binding_edge_1", "sides=other DuplexBindingEdge..n.=1",
                  Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})},
        LinesCase{"unknown_sides", "sides=other", Info({"COLORMODE=COLOR", "NUP=1"})},
        LinesCase{"black_4_up", "QZColorMode=Black number-up=4",
                  Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=GRAYSCALE", "NUP=4"})},
        LinesCase{"auto_with_the_option_has_no_colour_line", "QZColorMode=Auto",
                  Info({"DUPLEXTYPE=SIMPLEX", "NUP=1"})},
        LinesCase{"saddle_staple_is_off", "QZStaple=SaddleStaple",
                  Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1", "STAPLE=OFF"})},
        LinesCase{"staple_and_punch", "QZStaple=TopLeft QZPunch=Left",
                  Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1", "STAPLE=ON", "PUNCH=ON"})},
        LinesCase{"staple_and_punch_none", "QZStaple=None QZPunch=None",
                  Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1", "STAPLE=OFF", "PUNCH=OFF"})},
        LinesCase{"booklet_threshold", "QZSignature=LeftSig QZSigVol=5Sheets",
                  Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1",
                        "BOOKLETTYPE=TYPE[MANUALDIVIDE]:THRESHOLD[5]"})},
        LinesCase{"booklet_threshold_without_sheet", "QZSignature=LeftSig QZSigVol=12",
                  Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1",
                        "BOOKLETTYPE=TYPE[MANUALDIVIDE]:THRESHOLD[12]"})},
        LinesCase{"booklet_not_divided", "QZSignature=LeftSig QZSigVol=None",
                  Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1", "BOOKLETTYPE=TYPE[NONEDIVIDE]"})},
        LinesCase{"booklet_without_volume", "QZSignature=LeftSig",
                  Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1", "BOOKLETTYPE=TYPE[NOBOOKLET]"})},
        LinesCase{"no_booklet", "QZSignature=None QZSigVol=5Sheets",
                  Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1", "BOOKLETTYPE=TYPE[NOBOOKLET]"})},
        // A volume that would start a new PJL line counts as empty.
        LinesCase{"booklet_volume_with_a_line_feed", "QZSignature=LeftSig QZSigVol=/53/10/64/80/74/76",
                  Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1", "BOOKLETTYPE=TYPE[NOBOOKLET]"})},
        // The number-up text falls back to the layout when it is unusable.
        LinesCase{"number_up_with_a_line_feed", "number-up=/50/10/64",
                  Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// What CUPS on Linux sends where the design reads a setting of the macOS
// dialog: the sides come from the job's choice of the PPD's duplex option
// (job option, lpoptions, queue default), monochrome from the IPP colour
// mode, and the copies from what the document leaves to the printer (a
// document prepared by CUPS, read ahead of the header). The dialog's own
// setting wins whenever it is present.
struct CupsFormCase {
  const char* name;
  const char* duplexDefault;  // the PPD's default duplex choice
  const char* colourDefault;  // the PPD's default QZColorMode choice
  const char* options;
  const char* copies;         // command line
  int32_t documentCopies;     // "%RBINumCopies:" of the document, 0 none
  std::string expected;
  bool readsDocument = false;  // the copies lines need the document's copies
  friend void PrintTo(const CupsFormCase& c, std::ostream* os) { *os << c.name; }
};

class CupsForms : public ::testing::TestWithParam<CupsFormCase> {};

// The PPD is built per case from that case's defaults for QZColorMode and Duplex.
TEST_P(CupsForms, DescribeTheJobCupsSends) {
  const CupsFormCase& c = GetParam();
  TempPpd ppd("*ColorDevice: True\n*QZPrinterLanguageEncoding: \"UTF-8\"\n*CommentOn: True\n" +
              PickOne("QZColorMode", c.colourDefault, {"Color", "Black"}) +
              PickOne("Duplex", c.duplexDefault, {"None", "DuplexNoTumble", "DuplexTumble"}));
  JobUnderTest t;
  Prepare(t.job, ppd.path(), c.options, c.copies);
  // The need for the document's copies is judged before documentCopies is set, from the options
  // and command line alone; it holds only in the three cases with collate or nocollate, two
  // command-line copies and no dialog copies.
  EXPECT_EQ(JobInfoNeedsDocumentCopies(t.job), c.readsDocument);
  // documentCopies 0 means none was read: the collate case then falls back to the command line's
  // 2, while 1 gives JOBCOPIES=1 and nocollate with 2 gives PAGECOPIES=2.
  t.job.documentCopies = c.documentCopies;
  OutputXPJLCommandforCommentBasic(t.job);
  EXPECT_EQ(t.Out(), c.expected);
}

// The job's Duplex choice beats the PPD default, and a choice the PPD lacks (Sideways) falls back
// to the default, DuplexTumble giving TUMBLE; sides and the binding edge beat Duplex. Monochrome
// and process-monochrome give GRAYSCALE, color keeps a Black default, and QZColorMode beats
// print-color-mode. Dialog copies beat the command line, and without collate no copies line is
// written.
INSTANTIATE_TEST_SUITE_P(
    Forms, CupsForms,
    ::testing::Values(
        CupsFormCase{"duplex_option_long_edge", "None", "Color", "Duplex=DuplexNoTumble", "1", 0,
                     Info({"DUPLEXTYPE=DUPLEX", "COLORMODE=COLOR", "NUP=1"})},
        CupsFormCase{"duplex_option_short_edge", "None", "Color", "Duplex=DuplexTumble", "1", 0,
                     Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1"})},
        CupsFormCase{"duplex_queue_default", "DuplexNoTumble", "Color", "", "1", 0,
                     Info({"DUPLEXTYPE=DUPLEX", "COLORMODE=COLOR", "NUP=1"})},
        CupsFormCase{"duplex_option_over_queue_default", "DuplexNoTumble", "Color", "Duplex=None", "1", 0,
                     Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})},
        CupsFormCase{"duplex_choice_the_ppd_lacks", "DuplexTumble", "Color", "Duplex=Sideways", "1", 0,
                     Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1"})},
        CupsFormCase{"sides_wins", "DuplexTumble", "Color", "sides=one-sided Duplex=DuplexNoTumble", "1", 0,
                     Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})},
        CupsFormCase{"binding_edge_wins", "None", "Color", "DuplexBindingEdge..n.=3 Duplex=DuplexNoTumble", "1", 0,
                     Info({"DUPLEXTYPE=TUMBLE", "COLORMODE=COLOR", "NUP=1"})},
        CupsFormCase{"print_color_mode_monochrome", "None", "Color", "print-color-mode=monochrome", "1", 0,
                     Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=GRAYSCALE", "NUP=1"})},
        CupsFormCase{"print_color_mode_process_monochrome", "None", "Color", "print-color-mode=process-monochrome",
                     "1", 0, Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=GRAYSCALE", "NUP=1"})},
        // CUPS sends "color" by default: the queue's own default stays.
        CupsFormCase{"print_color_mode_color_keeps_the_default", "None", "Black", "print-color-mode=color", "1", 0,
                     Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=GRAYSCALE", "NUP=1"})},
        CupsFormCase{"colour_mode_option_wins", "None", "Color", "QZColorMode=Color print-color-mode=monochrome", "1",
                     0, Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})},
        // pstops made the two collated copies; one copy reaches the printer.
        CupsFormCase{"collated_copies_made_by_cups", "None", "Color", "collate", "2", 1,
                     Info({"JOBCOPIES=1", "PAGECOPIES=1", "DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"}), true},
        CupsFormCase{"uncollated_copies_left_to_the_printer", "None", "Color", "nocollate", "2", 2,
                     Info({"PAGECOPIES=2", "JOBCOPIES=1", "DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"}), true},
        CupsFormCase{"document_not_prepared", "None", "Color", "collate", "2", 0,
                     Info({"JOBCOPIES=2", "PAGECOPIES=1", "DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"}), true},
        CupsFormCase{"dialog_copies_win", "None", "Color", "collate com.apple.print.PrintSettings.PMCopies..n.=3", "2",
                     1, Info({"JOBCOPIES=3", "PAGECOPIES=1", "DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})},
        CupsFormCase{"no_copies_lines_without_collate", "None", "Color", "", "2", 2,
                     Info({"DUPLEXTYPE=SIMPLEX", "COLORMODE=COLOR", "NUP=1"})}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Shares LinesCase but ignores its copies, as Prepare gets only the options here.
class AdvancedLines : public ::testing::TestWithParam<LinesCase> {};

// A staple choice naming LeftDouble gives LEFTDUAL although it also names LowerLeft;
// UpperRightSingle gives TOPRIGHT; a saddle staple has no position. A punch line needs both
// QZPunch and a hole count matched whole, so 2HolesX writes none, and TopRight with 3Holes gives
// LOCATION[TOP].
TEST_P(AdvancedLines, DescribeOrientationPageOrderAndPositions) {
  const LinesCase& c = GetParam();
  TempPpd ppd(kColourPpd);
  JobUnderTest t;
  Prepare(t.job, ppd.path(), c.options);
  OutputXPJLCommandforCommentAdvanced(t.job);
  // Every output ends with the MIXEDSIZETYPE=NONE and CUD=OFF lines, appended here so each case
  // lists only the lines before them.
  EXPECT_EQ(t.Out(), c.expected + Info({"MIXEDSIZETYPE=NONE", "CUD=OFF"}));
}

// With no signature: no code gives PORTRAIT, 6 ROTATEDPORTRAIT, 5 ROTATEDLANDSCAPE and 3 no line.
// RightSigCenterStaple gives ROTATEDLANDSCAPE and SADDLESTAPLE=ON; the other LeftSig and RightSig
// forms give OFF, LeftSig with 3-up writes no orientation, and a signature such as Left writes
// only SADDLESTAPLE=OFF. 2-up with direction 6 gives LANDSCAPE and LEFTTOUP; 16-up with direction
// 2 writes no NUPEX.
INSTANTIATE_TEST_SUITE_P(
    Options, AdvancedLines,
    ::testing::Values(
        LinesCase{"nothing", "", Info({"ORIENTATION=PORTRAIT"})},
        LinesCase{"code_6_is_rotated_portrait", "orientation-requested=6", Info({"ORIENTATION=ROTATEDPORTRAIT"})},
        LinesCase{"code_5_is_rotated_landscape", "orientation-requested=5", Info({"ORIENTATION=ROTATEDLANDSCAPE"})},
        LinesCase{"code_3_has_no_line", "orientation-requested=3", ""},
        LinesCase{"right_center_staple", "QZSignature=RightSigCenterStaple",
                  Info({"ORIENTATION=ROTATEDLANDSCAPE", "SADDLESTAPLE=ON"})},
        LinesCase{"left_fold_landscape", "QZSignature=LeftSigFold orientation-requested=4",
                  Info({"ORIENTATION=ROTATEDPORTRAIT", "SADDLESTAPLE=OFF"})},
        LinesCase{"left_2_up", "QZSignature=LeftSig number-up=2",
                  Info({"ORIENTATION=ROTATEDPORTRAIT", "NUPEX=RIGHTTODOWN", "SADDLESTAPLE=OFF"})},
        LinesCase{"right_6_up_landscape", "QZSignature=RightSig number-up=6 orientation-requested=5",
                  Info({"ORIENTATION=ROTATEDLANDSCAPE", "NUPEX=RIGHTTHENDOWN", "SADDLESTAPLE=OFF"})},
        LinesCase{"left_3_up_has_no_orientation", "QZSignature=LeftSig number-up=3",
                  Info({"NUPEX=RIGHTTHENDOWN", "SADDLESTAPLE=OFF"})},
        LinesCase{"other_signature", "QZSignature=Left", Info({"SADDLESTAPLE=OFF"})},
        LinesCase{"none_3_up_by_direction", "QZSignature=None number-up=3 com.apple.print.PrintSettings."
                                            "PMLayoutDirection..n.=5",
                  Info({"NUPEX=DOWNTHENRIGHT", "SADDLESTAPLE=OFF"})},
        LinesCase{"2_up_right_to_left", "number-up=2 com.apple.print.PrintSettings.PMLayoutDirection..n.=6",
                  Info({"ORIENTATION=LANDSCAPE", "NUPEX=LEFTTOUP"})},
        LinesCase{"4_up_landscape_right_then_down", "number-up=4 orientation-requested=4",
                  Info({"ORIENTATION=LANDSCAPE", "NUPEX=RIGHTTHENDOWN"})},
        LinesCase{"9_up_left_then_down", "number-up=9 com.apple.print.PrintSettings.PMLayoutDirection..n.=3",
                  Info({"ORIENTATION=PORTRAIT", "NUPEX=LEFTTHENDOWN"})},
        LinesCase{"16_up_unknown_direction", "number-up=16 com.apple.print.PrintSettings.PMLayoutDirection..n.=2",
                  Info({"ORIENTATION=PORTRAIT"})},
        LinesCase{"left_double_tested_first", "QZStaple=LowerLeftSingleLeftDouble",
                  Info({"ORIENTATION=PORTRAIT", "STAPLEEX=LEFTDUAL"})},
        LinesCase{"upper_right", "QZStaple=UpperRightSingle", Info({"ORIENTATION=PORTRAIT", "STAPLEEX=TOPRIGHT"})},
        LinesCase{"saddle_staple_has_no_position", "QZStaple=SaddleStaple", Info({"ORIENTATION=PORTRAIT"})},
        LinesCase{"coil_punch_left", "QZPunch=Left QZNumPunchHoles=CoilPunch",
                  Info({"ORIENTATION=PORTRAIT", "PUNCHEX=HOLES[COIL]:LOCATION[LEFT]"})},
        LinesCase{"punch_location_order", "QZPunch=TopRight QZNumPunchHoles=3Holes",
                  Info({"ORIENTATION=PORTRAIT", "PUNCHEX=HOLES[THREE]:LOCATION[TOP]"})},
        LinesCase{"punch_without_holes", "QZPunch=Left", Info({"ORIENTATION=PORTRAIT"})},
        LinesCase{"punch_holes_compared_whole", "QZPunch=Left QZNumPunchHoles=2HolesX",
                  Info({"ORIENTATION=PORTRAIT"})}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kq::test
