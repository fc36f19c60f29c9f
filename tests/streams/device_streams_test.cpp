// Golden printer streams of the device commands: toner saver, line weight,
// render mode and the job information block in the header, and the PJL lines
// of the document's feature comments in decomposition mode.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kq::test
