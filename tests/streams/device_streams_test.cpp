// Golden printer streams of the device commands: toner saver, line weight,
// render mode and the job information block in the header, and the PJL lines
// of the document's feature comments in decomposition mode.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "tests/streams/harness.h"

namespace kq::test {
namespace {

const std::string kDoc = "%!PS-Adobe-3.0\nshowpage\n";

// Feature comments in the setup and on every page; the last one lacks the
// asterisk of its keyword.
const std::string kColourFeatureDoc =
    "%!PS-Adobe-3.0\n%%BeginSetup\n%%BeginFeature: *QZOutputMode 1200x1200\n"
    "<</HWResolution[1200 1200]>>setpagedevice\n%%EndFeature\n%%EndSetup\n"
    "%%Page: 1 1\n%%BeginFeature: *QZColorDensityBlackMid +2\n%%EndFeature\nbp\nep\n"
    "%%Page: 2 2\n%%BeginFeature: *QZColorDensityBlackMid +2\n%%EndFeature\n"
    "%%BeginFeature: QZTonerSaver True\n%%EndFeature\nbp\nep\n";

const std::string kMonoFeatureDoc =
    "%!PS-Adobe-3.0\n%%BeginSetup\n%%BeginFeature: *QZHalftone Gradation\n%%EndFeature\n"
    "%%BeginFeature: *QZOutputMode 600x600\n%%EndFeature\n%%EndSetup\nbp\nep\n";

struct DeviceCase {
  const char* name;
  std::string ppd;  // below the source tree
  std::string options;
  std::string copies;
  const std::string* document;
  const char* expected;
  friend void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }
};

class DeviceStreams : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceStreams, WriteTheDeviceLines) {
  const DeviceCase& dc = GetParam();
  StreamCase c;
  c.ppd = SourcePath(dc.ppd);
  c.options = dc.options;
  c.copies = dc.copies;
  c.document = *dc.document;
  c.env["KQ_HOSTNAME"] = "mac1";
  const StreamRun run = RunFilter(c);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(run.out), Printable(Expected(dc.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, DeviceStreams,
    ::testing::Values(
        DeviceCase{"colour_model_newer_block", "examples/ppd/kq-c4500-utf8.ppd",
                   "QZTonerSaver=Mode2 QZLineWeightAdjustment=Weakly1 nocollate "
                   "com.apple.print.PrintSettings.PMCopies..n.=3 sides=two-sided-long-edge "
                   "QZStaple=UpperLeftSingle QZPunch=Left QZNumPunchHoles=2Holes number-up=2 orientation-requested=4 "
                   "com.apple.print.PrintSettings.PMLayoutDirection..n.=3",
                   "1", &kDoc, "device_header_utf8_block.txt"},
        DeviceCase{"listed_model_older_block", "tests/fixtures/ppd/jobinfo_listed_model.ppd",
                   "QZTonerSaver=UserInput QZTonerReductionRate=Custom.150 QZLineWeightAdjustment=Strongly2 collate "
                   "QZSignature=RightSigCenterStaple QZSigVol=5Sheets",
                   "2", &kDoc, "device_header_legacy_block.txt"},
        DeviceCase{"production_model_feature_comments", "examples/ppd/kq-p9100-production.ppd", "", "1",
                   &kColourFeatureDoc, "device_decomposition_colour.txt"},
        DeviceCase{"monochrome_halftone_feature_comments", "tests/fixtures/ppd/device_mono_decomposition.ppd", "",
                   "1", &kMonoFeatureDoc, "device_decomposition_mono.txt"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The copies lines state the copies that reach the printer. A document
// prepared by CUPS names them in its header comments ("%RBINumCopies:"):
// with collated copies CUPS prints the copies into the document and leaves
// one to the printer. The header is read before the PJL header is written,
// from standard input or from the document file, and the document still
// reaches the printer byte for byte, in both passes.
struct PreparedCopiesCase {
  const char* name;
  std::string document;
  const char* options;
  const char* copies;  // command line
  bool onStdin;
  bool decomposition;
  const char* copiesLines;  // after "@PJL COMMENT PRINTJOBINFO "
  const char* pageLines;
  friend void PrintTo(const PreparedCopiesCase& c, std::ostream* os) { *os << c.name; }
};

const std::string kCollatedByCups =
    "%!PS-Adobe-3.0\n%%Title: report\n%RBINumCopies: 1\n%%EndComments\n%%Page: 1 1\nbp\nep\n%%Page: 2 2\nbp\nep\n"
    "%%Page: 3 3\nbp\nep\n%%Page: 4 4\nbp\nep\n%%EOF\n";
const std::string kLeftToThePrinter =
    "%!PS-Adobe-3.0\r\n%%Requirements: numcopies(2)\r\n%RBINumCopies: 2\r\n%%EndComments\r\n%%Page: 1 1\r\nbp\r\n"
    "ep\r\n";
const std::string kNotPrepared = "%!PS-Adobe-3.0\n%%Page: 1 1\nbp\nep\n";

class PreparedCopies : public ::testing::TestWithParam<PreparedCopiesCase> {};

TEST_P(PreparedCopies, AreTheCopiesThatReachThePrinter) {
  const PreparedCopiesCase& pc = GetParam();
  StreamCase c;
  const std::string dir = MakeTempDir();
  c.ppd = SourcePath("examples/ppd/kq-c4500-utf8.ppd");
  if (pc.decomposition) {
    // The pass fixture of decomposition mode, asking for the job information block.
    c.ppd = dir + "/decomposition.ppd";
    std::ifstream in(PassPpd(true), std::ios::binary);
    std::ofstream(c.ppd, std::ios::binary) << in.rdbuf() << "*CommentOn: True\n";
  }
  c.options = pc.options;
  c.copies = pc.copies;
  c.document = pc.document;
  c.documentOnStdin = pc.onStdin;
  c.env["KQ_HOSTNAME"] = "mac1";
  const StreamRun run = RunFilter(c);
  ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string copiesLines;
  for (size_t at = run.out.find("COPIES="); at != std::string::npos; at = run.out.find("COPIES=", at + 1)) {
    const size_t start = run.out.rfind(' ', at) + 1;
    copiesLines += run.out.substr(start, run.out.find('\n', at) + 1 - start);
  }
  EXPECT_EQ(copiesLines, pc.copiesLines);
  const size_t body = run.out.rfind(kEnter);
  ASSERT_NE(body, std::string::npos);
  EXPECT_EQ(Printable(run.out.substr(body + kEnter.size())), Printable(pc.document + "\x04" + kTrailer));
  std::string pages;
  for (size_t at = run.err.find("PAGE:"); at != std::string::npos; at = run.err.find("PAGE:", at + 1)) {
    pages += run.err.substr(at, run.err.find('\n', at) + 1 - at);
  }
  EXPECT_EQ(pages, pc.pageLines);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PreparedCopies,
    ::testing::Values(
        PreparedCopiesCase{"collated_on_stdin", kCollatedByCups, "collate", "2", true, false,
                           "JOBCOPIES=1\nPAGECOPIES=1\n", "PAGE:1 1\nPAGE:2 1\nPAGE:3 1\nPAGE:4 1\n"},
        PreparedCopiesCase{"collated_in_a_file", kCollatedByCups, "collate", "2", false, false,
                           "JOBCOPIES=1\nPAGECOPIES=1\n", "PAGE:1 1\nPAGE:2 1\nPAGE:3 1\nPAGE:4 1\n"},
        PreparedCopiesCase{"collated_decomposition", kCollatedByCups, "collate", "2", true, true,
                           "JOBCOPIES=1\nPAGECOPIES=1\n", "PAGE:1 1\nPAGE:2 1\nPAGE:3 1\nPAGE:4 1\n"},
        PreparedCopiesCase{"uncollated_crlf", kLeftToThePrinter, "nocollate", "2", true, false,
                           "PAGECOPIES=2\nJOBCOPIES=1\n", "PAGE:1 2\n"},
        PreparedCopiesCase{"not_prepared", kNotPrepared, "collate", "2", true, false, "JOBCOPIES=2\nPAGECOPIES=1\n",
                           "PAGE:1 2\n"},
        PreparedCopiesCase{"dialog_copies", kCollatedByCups, "collate com.apple.print.PrintSettings.PMCopies..n.=3",
                           "2", true, false, "JOBCOPIES=3\nPAGECOPIES=1\n",
                           "PAGE:1 1\nPAGE:2 1\nPAGE:3 1\nPAGE:4 1\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kq::test
