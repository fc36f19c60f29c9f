// The job option snapshot and the header's device commands: toner saver,
// line weight and render mode, run in-process on a job's options and PPD.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "filter/features/device.h"
#include "tests/unit/features/job_under_test.h"
#include "tests/unit/features/temp_ppd.h"

namespace kq::test {
namespace {

// Paths to the sample PPDs under examples/ppd, rooted at KQ_SOURCE_DIR, which must be defined when
// the test is compiled.
std::string ExamplePpd(const char* name) { return std::string(KQ_SOURCE_DIR) + "/examples/ppd/" + name; }

// Reads the snapshot of a job with these options and PPD.
void Prepare(FilterJob& job, const std::string& options, const std::string& ppdPath = "") {
  // Puts the option string in the sixth slot, where a CUPS filter receives it, after the printer,
  // job id, user, title and copies.
  job.args = {"q", "42", "alice", "t", "1", options};
  job.ppd.SetPath(ppdPath);
  job.options.Parse(options);
  // Runs last, so the snapshot it fills in job.psoptioncomment sees both the parsed options and
  // the PPD path set above.
  CommentGetTicketFromPDE(job);
}

// The snapshot expected from one option string: sides and collate as text, and the orientation and
// layout direction codes, which read 1 when the options give none.
struct SnapshotCase {
  const char* name;
  const char* options;
  const char* sides;
  const char* collate;
  int32_t orientation;
  int32_t layoutDirection;
  friend void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }
};

class Snapshot : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(Snapshot, AdjustsSidesCollateAndCodes) {
  const SnapshotCase& c = GetParam();
  JobUnderTest t;
  Prepare(t.job, c.options);
  const PsOptionComment& r = t.job.psoptioncomment;
  EXPECT_EQ(r.sides.view(), c.sides);
  EXPECT_EQ(r.collate.view(), c.collate);
  EXPECT_EQ(r.orientation, c.orientation);
  EXPECT_EQ(r.layoutDirection, c.layoutDirection);
}

// nocollate beats collate when both could apply, DuplexBindingEdge 0 turns two-sided-long-edge
// into one-sided, QZSignature=LeftSig forces two-sided-short-edge even over one-sided while None
// keeps the asked sides, and given orientation and layout codes pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Options, Snapshot,
    ::testing::Values(
        SnapshotCase{"nothing", "", "one-sided", "", 1, 1},
        SnapshotCase{"nocollate_wins_over_collate", "nocollate", "one-sided", "nocollate", 1, 1},
        SnapshotCase{"collate", "collate number-up=2", "one-sided", "collate", 1, 1},
        SnapshotCase{"sides_kept", "sides=two-sided-long-edge", "two-sided-long-edge", "", 1, 1},
        SnapshotCase{"binding_edge_0_is_one_sided", "sides=two-sided-long-edge DuplexBindingEdge..n.=0", "one-sided",
                     "", 1, 1},
        SnapshotCase{"booklet_is_short_edge", "sides=one-sided QZSignature=LeftSig", "two-sided-short-edge", "", 1,
                     1},
        SnapshotCase{"signature_none_keeps_sides", "sides=two-sided-long-edge QZSignature=None",
                     "two-sided-long-edge", "", 1, 1},
        SnapshotCase{"codes_given", "orientation-requested=4 com.apple.print.PrintSettings.PMLayoutDirection..n.=6",
                     "one-sided", "", 4, 6}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A signature volume whose value could not sit inside a single PJL line is emptied, while a staple
// value in the same slash-separated form is kept and reads back as Top.
TEST(Snapshot, SignatureVolumeUnusableInAPjlLineIsCleared) {
  JobUnderTest t;
  Prepare(t.job, "QZSigVol=/53/10/64/80/74/76 QZStaple=/84/111/112");  // "5\n@PJL", "Top"
  EXPECT_TRUE(t.job.psoptioncomment.signatureVolume.empty());
  EXPECT_EQ(t.job.psoptioncomment.staple.view(), "Top");
}

// Options for one job and the exact header text the command under test must write; an empty
// expected text means no line at all.
struct LinesCase {
  const char* name;
  const char* options;
  const char* expected;
  friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

class TonerSaver : public ::testing::TestWithParam<LinesCase> {};

// Only what OutputXPJLCommandForTonerSaver writes is in Out, so any extra line fails the case.
TEST_P(TonerSaver, WritesTheEconomyAndRateLines) {
  JobUnderTest t;
  Prepare(t.job, GetParam().options);
  OutputXPJLCommandForTonerSaver(t.job);
  EXPECT_EQ(t.Out(), GetParam().expected);
}

// UserInput takes its rate from QZTonerReductionRate=Custom.N: rates above 99 are clamped to 99, a
// rate of 0 or one that is not a number gives ECONOMODE=OFF with rate 0, and a missing rate or a
// bare Custom. writes nothing. Mode2, true and false set ECONOMODE directly, while values it does
// not take, including the PPD spelling True, still write REDUCTIONRATE=0 but no ECONOMODE line.
INSTANTIATE_TEST_SUITE_P(
    Values, TonerSaver,
    ::testing::Values(
        LinesCase{"absent", "", ""},
        LinesCase{"custom_150_is_clamped", "QZTonerSaver=UserInput QZTonerReductionRate=Custom.150",
                  "@PJL SET ECONOMODE=ON\n@PJL SET REDUCTIONRATE=99\n"},
        LinesCase{"custom_35", "QZTonerSaver=UserInput QZTonerReductionRate=Custom.35",
                  "@PJL SET ECONOMODE=ON\n@PJL SET REDUCTIONRATE=35\n"},
        LinesCase{"custom_0_is_off", "QZTonerSaver=UserInput QZTonerReductionRate=Custom.0",
                  "@PJL SET ECONOMODE=OFF\n@PJL SET REDUCTIONRATE=0\n"},
        LinesCase{"custom_alone_writes_nothing", "QZTonerSaver=UserInput QZTonerReductionRate=Custom.", ""},
        LinesCase{"no_rate_writes_nothing", "QZTonerSaver=UserInput", ""},
        // Only seven characters after the prefix are read: 0000004 of 00000042.
        LinesCase{"rate_read_from_seven_characters", "QZTonerSaver=UserInput QZTonerReductionRate=Custom.00000042",
                  "@PJL SET ECONOMODE=ON\n@PJL SET REDUCTIONRATE=4\n"},
        LinesCase{"rate_not_a_number", "QZTonerSaver=UserInput QZTonerReductionRate=Custom.abc",
                  "@PJL SET ECONOMODE=OFF\n@PJL SET REDUCTIONRATE=0\n"},
        LinesCase{"mode2", "QZTonerSaver=Mode2", "@PJL SET ECONOMODE=MODE2\n@PJL SET REDUCTIONRATE=0\n"},
        LinesCase{"true", "QZTonerSaver=true", "@PJL SET ECONOMODE=ON\n@PJL SET REDUCTIONRATE=0\n"},
        LinesCase{"false", "QZTonerSaver=false", "@PJL SET ECONOMODE=OFF\n@PJL SET REDUCTIONRATE=0\n"},
        // The job option takes lower-case true and false, unlike the PPD choice.
        LinesCase{"ppd_choice_True", "QZTonerSaver=True", "@PJL SET REDUCTIONRATE=0\n"},
        LinesCase{"unrecognised", "QZTonerSaver=Eco", "@PJL SET REDUCTIONRATE=0\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The render line of these cases is always GRAYSCALE ("Black").
class LineWeight : public ::testing::TestWithParam<LinesCase> {};

// QZColorMode=Black is put in front of every case so the render line is fixed and the line weight
// line can be checked as the text written before it.
TEST_P(LineWeight, WritesTheAdjustmentBeforeTheRenderLine) {
  JobUnderTest t;
  Prepare(t.job, std::string("QZColorMode=Black ") + GetParam().options);
  OutputXPJLCommandOthers(t.job);
  EXPECT_EQ(t.Out(), std::string(GetParam().expected) + "@PJL SET RENDERMODE=GRAYSCALE\n");
}

// The direction word sets the sign, Strongly negative and Weakly positive, and only the first
// digit after it is read, so Weakly35 gives 3; Normal gives 0, and a word without a digit or an
// unknown word such as Bold writes no line.
INSTANTIATE_TEST_SUITE_P(
    Values, LineWeight,
    ::testing::Values(LinesCase{"absent", "", ""},
                      LinesCase{"normal", "QZLineWeightAdjustment=Normal", "@PJL SET JOBATTR=\"@LWAD=0\"\n"},
                      LinesCase{"strongly2", "QZLineWeightAdjustment=Strongly2", "@PJL SET JOBATTR=\"@LWAD=-2\"\n"},
                      LinesCase{"weakly1", "QZLineWeightAdjustment=Weakly1", "@PJL SET JOBATTR=\"@LWAD=1\"\n"},
                      LinesCase{"first_digit_only", "QZLineWeightAdjustment=Weakly35",
                                "@PJL SET JOBATTR=\"@LWAD=3\"\n"},
                      LinesCase{"no_digit_no_line", "QZLineWeightAdjustment=Strongly", ""},
                      LinesCase{"digit_without_direction", "QZLineWeightAdjustment=Bold2", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One device and job: the PPD text, the job options and the render line expected, which may be
// empty.
struct RenderCase {
  const char* name;
  std::string ppdBody;  // "-" for no PPD, otherwise the attributes and options
  const char* options;
  const char* expected;
  friend void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }
};

// PPD text for a QZColorMode option offering Color and Black, with Color or Black as its default,
// so a case can choose what the device defaults to.
const std::string kColorModeColor = PickOne("QZColorMode", "Color", {"Color", "Black"});
const std::string kColorModeBlack = PickOne("QZColorMode", "Black", {"Color", "Black"});

class RenderMode : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderMode, FollowsTheColourModeOrThePpd) {
  const RenderCase& c = GetParam();
  TempPpd ppd(c.ppdBody);
  JobUnderTest t;
  // For "-" the job gets an empty PPD path, so the temporary PPD made from that body is never
  // read.
  Prepare(t.job, c.options, c.ppdBody == "-" ? "" : ppd.path());
  OutputXPJLCommandOthers(t.job);
  EXPECT_EQ(t.Out(), c.expected);
  // However many PPD attributes the render line needs, the PPD may be parsed at most once per job.
  EXPECT_LE(t.job.ppd.parseCount(), 1);
}

// With no colour option in the job, COLOR comes only from a colour device whose PPD defaults
// QZColorMode to Color. A job's QZColorMode overrides the device, so Color on a monochrome device
// still gives COLOR. Auto writes nothing when the PPD has the option and GRAYSCALE otherwise.
// print-color-mode=monochrome counts only when QZColorMode is not given.
INSTANTIATE_TEST_SUITE_P(
    Devices, RenderMode,
    ::testing::Values(
        RenderCase{"colour_device_defaulting_to_color", "*ColorDevice: True\n" + kColorModeColor, "",
                   "@PJL SET RENDERMODE=COLOR\n"},
        RenderCase{"mono_device_defaulting_to_color", "*ColorDevice: False\n" + kColorModeColor, "",
                   "@PJL SET RENDERMODE=GRAYSCALE\n"},
        RenderCase{"colour_device_defaulting_to_black", "*ColorDevice: True\n" + kColorModeBlack, "",
                   "@PJL SET RENDERMODE=GRAYSCALE\n"},
        RenderCase{"colour_device_without_the_option", "*ColorDevice: True\n", "", "@PJL SET RENDERMODE=GRAYSCALE\n"},
        RenderCase{"no_ppd", "-", "", "@PJL SET RENDERMODE=GRAYSCALE\n"},
        RenderCase{"color_asked_on_mono", "*ColorDevice: False\n", "QZColorMode=Color", "@PJL SET RENDERMODE=COLOR\n"},
        RenderCase{"black_asked_on_colour", "*ColorDevice: True\n" + kColorModeColor, "QZColorMode=Black",
                   "@PJL SET RENDERMODE=GRAYSCALE\n"},
        RenderCase{"auto_with_the_option", "*ColorDevice: True\n" + kColorModeColor, "QZColorMode=Auto", ""},
        RenderCase{"auto_without_the_option", "*ColorDevice: True\n", "QZColorMode=Auto",
                   "@PJL SET RENDERMODE=GRAYSCALE\n"},
        RenderCase{"auto_without_ppd", "-", "QZColorMode=Auto", "@PJL SET RENDERMODE=GRAYSCALE\n"},
        // What desktop dialogs send through CUPS.
        RenderCase{"print_color_mode_monochrome", "*ColorDevice: True\n" + kColorModeColor,
                   "print-color-mode=monochrome", "@PJL SET RENDERMODE=GRAYSCALE\n"},
        RenderCase{"print_color_mode_under_the_colour_option", "*ColorDevice: True\n" + kColorModeColor,
                   "QZColorMode=Color print-color-mode=monochrome", "@PJL SET RENDERMODE=COLOR\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A PPD path that cannot be read makes both IsColorDeivce and getDefaultColorMode false, which
// leads to the grayscale line rather than an error.
TEST(RenderMode, UnreadablePpdCountsAsMonochrome) {
  JobUnderTest t;
  Prepare(t.job, "", "/nonexistent/x.ppd");
  EXPECT_FALSE(IsColorDeivce(t.job));
  EXPECT_FALSE(getDefaultColorMode(t.job));
  OutputXPJLCommandOthers(t.job);
  EXPECT_EQ(t.Out(), "@PJL SET RENDERMODE=GRAYSCALE\n");
}

// kq-c4500-utf8.ppd must read as a colour device with a colour default and kq-m3000-legacy.ppd as
// neither, so editing those samples can break this test.
TEST(RenderMode, SampleModelsAnswerFromTheirPpds) {
  JobUnderTest colour;
  Prepare(colour.job, "", ExamplePpd("kq-c4500-utf8.ppd"));
  EXPECT_TRUE(IsColorDeivce(colour.job));
  EXPECT_TRUE(getDefaultColorMode(colour.job));
  JobUnderTest mono;
  Prepare(mono.job, "", ExamplePpd("kq-m3000-legacy.ppd"));
  EXPECT_FALSE(IsColorDeivce(mono.job));
  EXPECT_FALSE(getDefaultColorMode(mono.job));
}

}  // namespace
}  // namespace kq::test
