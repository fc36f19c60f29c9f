// Finishing commands in whole printer streams: the attributes of the header,
// the booklet attributes, and the fragments inserted into the PostScript at
// the end of the prolog, of the setup, or before the n-up setpagedevice line.
#include <gtest/gtest.h>

#include "tests/streams/identity_stream_helpers.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// A document with every line the finishing fragments are inserted at.
const std::string kTwoUpDoc =
    "%!PS-Adobe-3.0\n%%BeginProlog\n/bp{}def\n%%EndProlog\n%%BeginSetup\n"
    "userdict/setpagedevice{pop}bind put\n%%EndSetup\n%%Page: 1 1\nbp\n(1) show\nendp\n%%EOF\n";

// One parameter set of the suite. `name` becomes the test name through CaseName. `ppd` is a
// fixture file name that IdentityPpd resolves. `options` is passed as argument 5. `expected` names
// the golden file that Expected reads and decodes.
struct FinishingCase {
  const char* name;
  const char* ppd;
  std::string options;
  const char* expected;
};
KQ_CASE_PRINTS_AS_NAME(FinishingCase)
std::string CaseName(const ::testing::TestParamInfo<FinishingCase>& info) { return info.param.name; }

class FinishingStreams : public ::testing::TestWithParam<FinishingCase> {};
// Each case prints kTwoUpDoc with the title "Report" and host name kHostName. On a nonzero status
// the log is printed. The whole printer stream must then match the golden file byte for byte;
// Printable is applied to both sides so a mismatch shows control bytes readably.
TEST_P(FinishingStreams, WriteTheFinishingCommandsOfTheJob) {
  const FinishingCase& fc = GetParam();
  StreamCase c;
  c.ppd = IdentityPpd(fc.ppd);
  c.title = "Report";
  c.options = fc.options;
  c.document = kTwoUpDoc;
  c.env["KQ_HOSTNAME"] = kHostName;
  const StreamRun run = RunFilter(c);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(run.out), Printable(Expected(fc.expected)));
}

// The ticket names go through Options and get the print-settings prefix, while the four keys
// appended after the space stay raw. The same settings are run with the utf8 and the legacy PPD
// fixtures, and each has its own expected file.
const std::string kHeaderSettings =
    Options({"TrimmerSwitchTicket=1", "TrimmerSelectTicket=2", "TrimmerMMCuttingSizeTicket=2100",
             "TabMarginSwitchTicket=1", "TabMarginMMShiftTicket=120", "NumInSequenceSwitchTicket=0",
             "OffsetStackingListTicket=4", "OffsetStackingPagesLArrowTicket=10", "EjectOptionsListTicket=1",
             "CoilPunchFaceTicket=true", "featuresMediaTypeTabTicket=false", "whetherMediaTypeTabTicket=0",
             "whetherMediaSizeA5Ticket=0"}) +
    " QZNumPunchHoles=CoilPunch media=A5 QZSignature=LeftSigCenterStaple QZSigVol=None";
// These keys start with "com.apple.", so Options would pass them unprefixed; here they are written
// out whole. One row and two columns make the fourth case a two-up job.
const std::string kTwoUp = "com.apple.print.PrintSettings.PMLayoutRows..n.=1 com.apple.print.PrintSettings.PMLayoutColumns..n.=2";
// The one-up and two-up cases share these settings, so the only input difference between their
// expected files is kTwoUp.
const std::string kFragments = Options({"SeparatorPageListTicket=2", "SeparatorPageTicket='2 5'",
                                        "BookletMarginSwitchTicket=1", "BookletMarginMMShiftTicket=50",
                                        "AutoFitSwitchTicket=0"});

// Cases run in this order under the names given here. The last case feeds values containing a
// bracket, a PostScript operator and a stray quote, and its expected file fixes what the stream
// holds for them.
const FinishingCase kCases[] = {
        FinishingCase{"header_and_booklet_utf8", "identity_utf8.ppd", kHeaderSettings, "finishing_header_utf8.txt"},
        FinishingCase{"header_without_booklet_legacy", "identity_legacy.ppd", kHeaderSettings,
                      "finishing_header_legacy.txt"},
        FinishingCase{"one_up_fragments_at_prolog_and_setup_end", "identity_legacy.ppd", kFragments,
                      "finishing_one_up_fragments.txt"},
        FinishingCase{"two_up_fragments_before_setpagedevice", "identity_legacy.ppd", kFragments + " " + kTwoUp,
                      "finishing_two_up_fragments.txt"},
        FinishingCase{"image_shift_without_auto_fit", "identity_legacy.ppd",
                      Options({"BookletMarginSwitchTicket=1", "BookletMarginMMShiftTicket=3"}),
                      "finishing_image_shift_only.txt"},
        FinishingCase{"values_that_could_run_as_code_left_out", "identity_legacy.ppd",
                      Options({"SeparatorPageListTicket=2", "SeparatorPageTicket='1]put quit ['",
                               "BookletMarginSwitchTicket=1", "BookletMarginMMShiftTicket='1 pop'",
                               "AutoFitSwitchTicket=1", "TabMarginSwitchTicket=1", "TabMarginMMShiftTicket='1\"'"}),
                      "finishing_unsafe_values.txt"},
};
// CaseName makes each case's `name` the test name, so names must stay unique and contain only
// characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Jobs, FinishingStreams, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace kq::test
