// The frame of every printer stream: header order by encoding mode, the
// document, the trailer, and how the program is started.
#include <gtest/gtest.h>

#include "tests/streams/harness.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// The smallest document: a header line and one page.
const std::string kDoc = "%!PS-Adobe-3.0\nshowpage\n";

// Resolves the PPD files under examples/ppd, not the test fixtures.
std::string Ppd(const char* name) { return SourcePath(std::string("examples/ppd/") + name); }

// `ppd` holds a whole path. An empty string leaves PPD unset, which is the no_ppd case.
struct FrameCase {
  const char* name;
  std::string ppd;
  bool onStdin;
  const char* expected;
};
KQ_CASE_PRINTS_AS_NAME(FrameCase)

class FrameStreams : public ::testing::TestWithParam<FrameCase> {};

// Uses the default job id, user, title and copies of StreamCase with a fixed host name. Only
// `onStdin` and the PPD vary between cases.
TEST_P(FrameStreams, WritesTheFrameAroundTheDocument) {
  const FrameCase& fc = GetParam();
  StreamCase c;
  c.ppd = fc.ppd;
  c.document = kDoc;
  c.documentOnStdin = fc.onStdin;
  c.env["KQ_HOSTNAME"] = "mac1";
  const StreamRun run = RunFilter(c);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(run.out), Printable(Expected(fc.expected)));
}

// The file and stdin variants share an expected file, so the stream must not depend on how the
// document arrives. A missing PPD and an unreadable path share frame_legacy.txt.
INSTANTIATE_TEST_SUITE_P(
    Modes, FrameStreams,
    ::testing::Values(FrameCase{"legacy_file", Ppd("kq-m3000-legacy.ppd"), false, "frame_legacy_model.txt"},
                      FrameCase{"legacy_stdin", Ppd("kq-m3000-legacy.ppd"), true, "frame_legacy_model.txt"},
                      FrameCase{"utf8_file", Ppd("kq-c4500-utf8.ppd"), false, "frame_utf8.txt"},
                      FrameCase{"utf8_stdin", Ppd("kq-c4500-utf8.ppd"), true, "frame_utf8.txt"},
                      FrameCase{"no_ppd", "", false, "frame_legacy.txt"},
                      FrameCase{"unreadable_ppd", "/nonexistent/x.ppd", false, "frame_legacy.txt"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Seven arguments whose document path cannot be opened: the exit status must be 1. The stream must
// still match the header-and-trailer golden file, and the log must carry an "ERROR: " line.
TEST(FrameStreams, UnreadableDocumentStillGetsHeaderAndTrailer) {
  const StreamRun run = RunFilterArgs({"q", "42", "alice", "t", "1", "", "/nonexistent/doc.ps"},
                                      {{"PPD", Ppd("kq-m3000-legacy.ppd")}, {"KQ_HOSTNAME", "mac1"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Printable(run.out), Printable(Expected("frame_unreadable.txt")));
  EXPECT_NE(run.err.find("ERROR: "), std::string::npos) << run.err;
}

// Only five arguments including argv[0]: the status must be 1, nothing may reach the printer
// stream, and the log must mention usage.
TEST(FrameStreams, FewerThanSixArgumentsIsAUsageError) {
  const StreamRun run = RunFilterArgs({"q", "42", "alice", "t", "1"}, {});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("Usage"), std::string::npos);
}

// No KQ_HOSTNAME is set, and ChildEnv strips any inherited KQ_ variable. The debug line must
// appear in the log and no "#######" text in the stream.
TEST(FrameStreams, DiagnosticLinesGoToTheLogOnly) {
  StreamCase c;
  c.ppd = Ppd("kq-c4500-utf8.ppd");
  c.document = kDoc;
  const StreamRun run = RunFilter(c);
  EXPECT_NE(run.err.find("#######prtFmtTable[i].printCommandString=@PJL JOB MODE=PRINTER%c%c\n"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("#######"), std::string::npos);
}

}  // namespace
}  // namespace kq::test
