// The decomposition pass in-process: PJL lines from the document reach the
// printer stream before the language switch and the document, the temporary
// file never outlives the pass, and cancellation drops the whole document.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "filter/output/signals.h"
#include "filter/ps/page_ends.h"
#include "filter/ps/ps_engine.h"
#include "filter/ps/ps_pass.h"
#include "tests/unit/ps/ps_recorder.h"
#include "tests/unit/ps/ps_test_support.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

const std::string kEnter = "@PJL ENTER LANGUAGE=POSTSCRIPT\n";

size_t EntriesIn(const std::string& dir) {
  size_t n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++n;
    }
    closedir(d);
  }
  return n;
}

class DecompositionPass : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::Reset();
    char tmpl[] = "/tmp/kqps.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    tmp_ = tmpl;
    const char* old = getenv("TMPDIR");
    oldTmp_ = old != nullptr ? old : "";
    hadTmp_ = old != nullptr;
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    Recorder::Reset();
    if (hadTmp_) {
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    EXPECT_EQ(EntriesIn(tmp_), 0u) << "the temporary file was left behind";
    rmdir(tmp_.c_str());
  }
  PsPassOutcome Run(PassJob& pj, const std::string& document, const PsPassConfig& hooks = Recorder::Hooks()) {
    const int fd = DocumentFd(document);
    const PsPassOutcome result = RunDecompositionPass(pj.job, fd, hooks);
    close(fd);
    return result;
  }
  std::string tmp_, oldTmp_;
  bool hadTmp_ = false;
};

const std::string kDocument =
    "%!PS-Adobe-3.0\n"
    "%%BeginSetup\n"
    "%%BeginFeature: *QZOutputMode 1200x1200\n"
    "<</HWResolution[1200 1200]>>setpagedevice\n"
    "%%EndFeature\n"
    "%%BeginFeature: *Incomplete\n"
    "TSCR=64 GSCR=64 ISCR=64 TTRC=3 GTRC=3 ITRC=3\n"
    "%%EndSetup\n"
    "bp\n"
    "1\n"
    "ep\n"
    "bp\n"
    "2\n"
    "ep\n";

class DecompositionBlocks : public DecompositionPass, public ::testing::WithParamInterface<size_t> {};

TEST_P(DecompositionBlocks, PjlFromTheDocumentComesFirst) {
  PassJob pj;
  EXPECT_EQ(Run(pj, kDocument, Recorder::Hooks(GetParam())), PsPassOutcome::Ok);
  EXPECT_EQ(pj.out.str(),
            "<F *QZOutputMode 1200x1200>\n"
            "@PJL SET JOBATTR=\"@TSCR=64\"\n"
            "@PJL SET JOBATTR=\"@GSCR=64\"\n"
            "@PJL SET JOBATTR=\"@ISCR=64\"\n"
            "@PJL SET JOBATTR=\"@TTRC=3\"\n"
            "@PJL SET JOBATTR=\"@GTRC=3\"\n"
            "@PJL SET JOBATTR=\"@ITRC=3\"\n" +
                kEnter +
                "%!PS-Adobe-3.0\n"
                "%%BeginSetup\n"
                "%%BeginFeature: *QZOutputMode 1200x1200\n"
                "<</HWResolution[1200 1200]>>setpagedevice\n"
                "%%EndFeature\n"
                "%%BeginFeature: *Incomplete\n"
                "TSCR=64 GSCR=64 ISCR=64 TTRC=3 GTRC=3 ITRC=3\n"
                "<16:0>%%EndSetup\n"
                "bp\n<23:0>"
                "1\n"
                "<27:1>ep\n"
                "bp\n<23:1>"
                "2\n"
                "<27:2>ep\n"
                "\x04");
  // Pages are logged as they are copied to the printer: after the switch.
  const std::string log = pj.err.str();
  const size_t pages = log.find("PAGE:1 1\nPAGE:2 1\n");
  ASSERT_NE(pages, std::string::npos) << log;
  EXPECT_GT(pages, log.find("ENTER LANGUAGE=POSTSCRIPT")) << log;
  EXPECT_EQ(log.find("PAGE:", pages + 18), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(ReadSizes, DecompositionBlocks,
                         ::testing::Values(size_t{1}, size_t{5}, size_t{64}, kPsReadBlock));

// The job copy holds the document as written to the temporary file, with
// the PJL lines interleaved where they were produced, then the switch.
TEST_F(DecompositionPass, JobCopyInterleavesPjlWhereProduced) {
  PassJob pj;
  MemStream copy;
  pj.job.output.jobCopy.Adopt(copy.fp());
  Run(pj, "a\n%%BeginFeature: *K V\nb\nTCPR=1 GCPR=2 ICPR=3\nc");
  pj.job.output.jobCopy.Release();
  EXPECT_EQ(copy.str(),
            "a\n<F *K V>\n%%BeginFeature: *K V\nb\n"
            "@PJL SET JOBATTR=\"@TCPR=1\"\n@PJL SET JOBATTR=\"@GCPR=2\"\n@PJL SET JOBATTR=\"@ICPR=3\"\n"
            "TCPR=1 GCPR=2 ICPR=3\nc\x04" +
                kEnter);
}

struct EndCase {
  const char* name;
  std::string document;
  std::string expected;
};

KQ_CASE_PRINTS_AS_NAME(EndCase)

const EndCase kEndCases[] = {
    {"empty", "", kEnter},
    {"unterminated", "abc", kEnter + "abc\x04"},
    {"ends_with_ctrl_d", "abc\n\x04", kEnter + "abc\n\x04"},
    {"ctrl_d_inside", "\x04\n", kEnter + "\x04\n\x04"},
    // The last line is handled like every other line.
    {"unterminated_ep", "bp\nep", kEnter + "bp\n<23:0><27:1>ep\x04"},
};

class DecompositionEnds : public DecompositionPass, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DecompositionEnds, CtrlDUnlessTheInputEndsWithOne) {
  PassJob pj;
  Run(pj, GetParam().document);
  EXPECT_EQ(pj.out.str(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Documents, DecompositionEnds, ::testing::ValuesIn(kEndCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The Ctrl-D rule looks at the document as it is sent, universal exit
// sequences dropped, also when a read cuts the last sequence in two: a
// document ending in Ctrl-D before one gets no second Ctrl-D.
class DecompositionEndsAfterADrop : public DecompositionPass, public ::testing::WithParamInterface<size_t> {};

TEST_P(DecompositionEndsAfterADrop, CtrlDUnlessTheSentDocumentEndsWithOne) {
  const std::string uel = "\x1b%-12345X";
  const std::pair<std::string, std::string> kCases[] = {
      {"abc\n\x04" + uel, "abc\n\x04"},
      {"abc\n\x04" + uel + uel, "abc\n\x04"},
      {"abc" + uel, "abc\x04"},
      {"\x04\x1b%-1" + uel + "2345X", "\x04"},
      {uel, ""},
      {uel + "\x04", "\x04"},
  };
  for (const auto& [document, sent] : kCases) {
    PassJob pj;
    Run(pj, document, QuietHooks(GetParam()));
    EXPECT_TRUE(pj.out.str() == kEnter + sent) << "document of " << document.size() << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(ReadSizes, DecompositionEndsAfterADrop,
                         ::testing::Values(size_t{1}, size_t{3}, size_t{5}, size_t{7}, kPsReadBlock));

TEST_F(DecompositionPass, CancelledInPageTwoSendsNothingOfTheDocument) {
  Recorder::cancelEvent = 23;
  Recorder::cancelPage = 1;
  PassJob pj;
  EXPECT_EQ(Run(pj, kDocument), PsPassOutcome::Ok);
  EXPECT_EQ(pj.out.str(),
            "<F *QZOutputMode 1200x1200>\n"
            "@PJL SET JOBATTR=\"@TSCR=64\"\n"
            "@PJL SET JOBATTR=\"@GSCR=64\"\n"
            "@PJL SET JOBATTR=\"@ISCR=64\"\n"
            "@PJL SET JOBATTR=\"@TTRC=3\"\n"
            "@PJL SET JOBATTR=\"@GTRC=3\"\n"
            "@PJL SET JOBATTR=\"@ITRC=3\"\n");
}

// The copy back, given the parked document and its page-end notes: every
// page is logged once its end has reached the printer; once cancelled, the
// copy stops at the first page end of the block it read, or at the block's
// end (the page lines follow what was copied).
struct CopyBackCase {
  const char* name;
  bool cancelled;
  size_t block;
  std::string expected;
  std::string pages;
};

void PrintTo(const CopyBackCase& c, std::ostream* os) { *os << c.name; }

const std::string kParked = "1\nep\n2\nendp\n3\nshowpage\n4\nep\n";

const CopyBackCase kCopyBackCases[] = {
    {"whole", false, kPsReadBlock, kParked, "PAGE:1 1\nPAGE:3 1\n"},
    {"whole_small_blocks", false, 3, kParked, "PAGE:1 1\nPAGE:3 1\n"},
    {"cancelled_stops_at_first_page_end", true, kPsReadBlock, "1\nep\n", "PAGE:1 1\n"},
    {"cancelled_block_ends_first", true, 2, "1\n", ""},
    {"cancelled_block_ends_at_page_end", true, 5, "1\nep\n", "PAGE:1 1\n"},
};

class CopyBack : public DecompositionPass, public ::testing::WithParamInterface<CopyBackCase> {};

TEST_P(CopyBack, LogsPagesAsTheyAreCopied) {
  const CopyBackCase& c = GetParam();
  PageEnds ends;
  ASSERT_TRUE(ends.Create());
  ends.Add(5, PsLineKind::Ep);
  ends.Add(12, PsLineKind::Endp);
  ends.Add(23, PsLineKind::Showpage);
  ends.Add(28, PsLineKind::Ep);
  ASSERT_TRUE(ends.FinishWriting());
  PassJob pj;
  const int fd = DocumentFd(kParked);
  CancelJob = c.cancelled ? 1 : 0;
  EXPECT_EQ(CopyParkedDocument(pj.job, fd, ends, PreparedPages{}, c.block), PsPassOutcome::Ok);
  CancelJob = 0;
  close(fd);
  EXPECT_EQ(pj.out.str(), c.expected);
  EXPECT_EQ(pj.err.str(), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyBack, ::testing::ValuesIn(kCopyBackCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The notes the first pass takes match the lines of the document, also
// where a marker inserted before "ep" leaves that line unrecognisable in
// the temporary file, and for an unterminated last line.
TEST_F(DecompositionPass, PagesAreLoggedFromTheDocumentsOwnLines) {
  PassJob pj;
  Run(pj, "1\nep\n2\nendp\n3\nep");
  EXPECT_EQ(pj.out.str(), kEnter + "1\n<27:1>ep\n2\n<28:2>endp\n3\n<27:3>ep\x04");
  const std::string log = pj.err.str();
  EXPECT_NE(log.find("PAGE:1 1\nPAGE:3 1\n"), std::string::npos) << log;
}

// A printer stream that fails while the document is parked (here on the
// first attribute line) stops the pass at once: the rest is not read.
TEST_F(DecompositionPass, AFailedPrinterStreamStopsTheFirstPassAtOnce) {
  PassJob pj;
  FILE* full = fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  setvbuf(full, nullptr, _IONBF, 0);
  pj.job.output.out = full;
  std::string doc = "%!PS\nTCPR=1 GCPR=2 ICPR=3\n";
  for (int i = 0; i < 10000; ++i) doc += "(line) show\n";
  const int fd = DocumentFd(doc);
  EXPECT_EQ(RunDecompositionPass(pj.job, fd, QuietHooks(64)), PsPassOutcome::WriteError);
  EXPECT_LE(lseek(fd, 0, SEEK_CUR), 64);
  close(fd);
  fclose(full);
}

// Device-setting lines are found wherever the read blocks cut the input.
TEST_F(DecompositionPass, DeviceLinesAcrossReadBlocks) {
  const std::string device = "TCPR=1 GCPR=2 ICPR=3\n";
  const std::string attributes =
      "@PJL SET JOBATTR=\"@TCPR=1\"\n@PJL SET JOBATTR=\"@GCPR=2\"\n@PJL SET JOBATTR=\"@ICPR=3\"\n";
  for (size_t before : {kPsReadBlock - 30, kPsReadBlock - 10, kPsReadBlock - 1, kPsReadBlock, kPsReadBlock + 3}) {
    std::string doc(before, 'x');
    for (size_t i = 99; i < before; i += 100) doc[i] = '\n';
    doc += device + std::string(kPsReadBlock, 'y') + "\n" + device;
    PassJob pj;
    Run(pj, doc, QuietHooks());
    EXPECT_EQ(pj.out.str(), attributes + attributes + kEnter + doc + "\x04") << "offset " << before;
  }
}

// Random documents: the printer stream is the switch, the document, and a
// Ctrl-D unless the document ends with one.
TEST_F(DecompositionPass, EveryByteArrivesUnchanged) {
  std::mt19937 rng(77);
  const char alphabet[] = {'\r', '\n', '\0', 'e', 'p', '%', '\x04', '\x80', '\xff', 'C', 'T', 'R'};
  for (int round = 0; round < 10; ++round) {
    std::string doc;
    const size_t size = rng() % 400000;
    while (doc.size() < size) {
      if (rng() % 60 == 0) {
        doc.append(rng() % 20000, static_cast<char>(rng()));
      } else {
        doc += alphabet[rng() % sizeof alphabet];
      }
    }
    PassJob pj;
    Run(pj, doc, QuietHooks(round % 2 == 0 ? kPsReadBlock : 1 + rng() % 9000));
    const std::string tail = doc.empty() || doc.back() == '\x04' ? "" : "\x04";
    ASSERT_TRUE(pj.out.str() == kEnter + doc + tail) << "round " << round;
  }
}

// A temporary file that cannot take the whole document (here a file size
// limit; in service a full disk) fails the pass: no language switch and no
// truncated document reach the printer.
TEST_F(DecompositionPass, TemporaryFileWriteFailureSendsNoDocument) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PassJob pj;
    const std::string doc = "%!PS\nTCPR=1 GCPR=2 ICPR=3\n" + std::string(300000, 'x') + "\nep\n";
    const int fd = DocumentFd(doc);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100000, 100000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    const PsPassOutcome result = RunDecompositionPass(pj.job, fd, QuietHooks());
    const std::string out = pj.out.str();
    const bool ok = result == PsPassOutcome::TempFileError &&
                    out == "@PJL SET JOBATTR=\"@TCPR=1\"\n@PJL SET JOBATTR=\"@GCPR=2\"\n@PJL SET JOBATTR=\"@ICPR=3\"\n" &&
                    pj.err.str().find("ERROR: ") != std::string::npos;
    if (!ok) fprintf(stderr, "result %d out [%s] err [%s]\n", static_cast<int>(result), out.c_str(), pj.err.str().c_str());
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kq::test
