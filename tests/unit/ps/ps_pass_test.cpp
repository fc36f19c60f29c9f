// The normal pass in-process: where events land, page accounting,
// cancellation, and that the document passes through unchanged.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "filter/ps/ps_engine.h"
#include "filter/ps/page_log.h"
#include "filter/ps/ps_pass.h"
#include "tests/unit/ps/ps_recorder.h"
#include "tests/unit/ps/ps_test_support.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

class NormalPass : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::Reset(); }
  void TearDown() override { Recorder::Reset(); }
  // Runs the pass over `document` with the recording hooks.
  PsPassOutcome Run(PassJob& pj, const std::string& document, const PsPassConfig& hooks = Recorder::Hooks()) {
    const int fd = DocumentFd(document);
    const PsPassOutcome result = RunNormalPass(pj.job, fd, hooks);
    close(fd);
    return result;
  }
};

const std::string kDocument =
    "%!PS-Adobe-3.0\n"
    "%%BeginProlog\n"
    "/bp {} def\n"
    "%%EndProlog\n"
    "%%BeginSetup\n"
    "userdict/setpagedevice{pop}bind put\n"
    "%%EndSetup\n"
    "%%Page: 1 1\n"
    "bp\n"
    "%%EndPageSetup\n"
    "(one) show\n"
    "ep\n"
    "%%Page: 2 2\n"
    "bp\n"
    "%%EndPageSetup\n"
    "endp\n"
    "%%EndProlog\n"
    "showpage\n"
    "%%EOF\n";

// Whatever the read size, insertions land at the same places.
class NormalPassBlocks : public NormalPass, public ::testing::WithParamInterface<size_t> {};

TEST_P(NormalPassBlocks, RaisesEachEventBeforeOrAfterItsLine) {
  PassJob pj;
  EXPECT_EQ(Run(pj, kDocument, Recorder::Hooks(GetParam())), PsPassOutcome::Ok);
  EXPECT_EQ(pj.out.str(),
            "%!PS-Adobe-3.0\n"
            "%%BeginProlog\n<13:0>"
            "/bp {} def\n"
            "<14:0>%%EndProlog\n"
            "%%BeginSetup\n"
            "<21:0>userdict/setpagedevice{pop}bind put\n"
            "<16:0>%%EndSetup\n"
            "%%Page: 1 1\n"
            "bp\n<23:0>"
            "%%EndPageSetup\n<24:0>"
            "(one) show\n"
            "<27:1>ep\n"
            "%%Page: 2 2\n"
            "bp\n<23:1>"
            "%%EndPageSetup\n<24:1>"
            "<28:2>endp\n"
            "%%EndProlog\n"
            "showpage\n"
            "%%EOF\n"
            "\x04");
  // Pages ending in "endp" or "showpage" are not logged.
  EXPECT_EQ(pj.err.str(), "PAGE:1 1\n");
  // The lines between the prolog's comments are shown to the features.
  EXPECT_EQ(Recorder::prologLines, std::vector<std::string>{"/bp {} def"});
}

INSTANTIATE_TEST_SUITE_P(ReadSizes, NormalPassBlocks, ::testing::Values(size_t{1}, size_t{5}, size_t{64}, kPsReadBlock));

// An embedded document (an EPS with its own prolog and page comments,
// framed by %%BeginDocument/%%EndDocument, nested or with a long name)
// raises no event and shows no prolog line; its page ends still count. Both
// passes, whatever the read size.
class EmbeddedDocuments : public NormalPass, public ::testing::WithParamInterface<std::tuple<bool, size_t>> {};

TEST_P(EmbeddedDocuments, RaiseNothingInside) {
  const auto [decomposition, block] = GetParam();
  const std::string inner = "%%BeginProlog\n/b 2 def\n%%EndProlog\n%%EndSetup\nbp\n%%EndPageSetup\n"
                            "%%BeginDocument\nep\n%%EndDocument\nshowpage\n";
  const std::string longFrame = "%%BeginDocument: " + std::string(40, 'f') + ".eps\n";
  const std::string document = "%%BeginProlog\n/a 1 def\n%%BeginDocument: x.eps\n/x 0 def\n%%EndDocument\n/c 3 def\n"
                               "%%EndProlog\nbp\n%%EndPageSetup\n" +
                               longFrame + inner + "%%EndDocument\nep\n";
  const std::string expected = "%%BeginProlog\n<13:0>/a 1 def\n%%BeginDocument: x.eps\n/x 0 def\n%%EndDocument\n"
                               "/c 3 def\n<14:0>%%EndProlog\nbp\n<23:0>%%EndPageSetup\n<24:0>" +
                               longFrame + inner + "%%EndDocument\n<27:2>ep\n\x04";
  PassJob pj;
  const int fd = DocumentFd(document);
  if (decomposition) {
    RunDecompositionPass(pj.job, fd, Recorder::Hooks(block));
  } else {
    RunNormalPass(pj.job, fd, Recorder::Hooks(block));
  }
  close(fd);
  EXPECT_EQ(pj.out.str(), (decomposition ? "@PJL ENTER LANGUAGE=POSTSCRIPT\n" : "") + expected);
  EXPECT_EQ(Recorder::prologLines, (std::vector<std::string>{"/a 1 def", "/c 3 def"}));
  EXPECT_NE(pj.err.str().find("PAGE:1 1\nPAGE:2 1\n"), std::string::npos) << pj.err.str();
}

INSTANTIATE_TEST_SUITE_P(Passes, EmbeddedDocuments,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(size_t{1}, size_t{7}, kPsReadBlock)));

TEST_F(NormalPass, CrLfLinesStillRaiseEvents) {
  PassJob pj;
  Run(pj, "bp\r\nep\r\n");
  EXPECT_EQ(pj.out.str(), "bp\r<23:0>\n<27:1>ep\r\n\x04");
}

TEST_F(NormalPass, EveryEpLogsItsPageWithTheCopiesArgument) {
  PassJob pj("3");
  Run(pj, "ep\nep\nshowpage\nendp\nep\n");
  EXPECT_EQ(pj.err.str(), "PAGE:1 3\nPAGE:2 3\nPAGE:4 3\n");
}

TEST_F(NormalPass, LogLineKeepsTheCopiesArgumentOnOneLine) {
  PassJob pj("2\nATTR: job-state=stopped");
  Run(pj, "ep\n");
  EXPECT_EQ(pj.err.str(), "PAGE:1 2\n");
}

TEST_F(NormalPass, OlderSystemsWriteNoPageLines) {
  PassJob pj;
  pj.job.osVersion = 0x1060;
  Run(pj, "ep\nep\n");
  EXPECT_EQ(pj.err.str(), "");
}

TEST_F(NormalPass, UnterminatedLastLineIsWrittenWithoutRecognition) {
  PassJob pj;
  Run(pj, "bp\nep");
  EXPECT_EQ(pj.out.str(), "bp\n<23:0>ep\x04");
  EXPECT_EQ(pj.err.str(), "");
}

TEST_F(NormalPass, EmptyDocumentGivesCtrlDOnly) {
  PassJob pj;
  EXPECT_EQ(Run(pj, ""), PsPassOutcome::Ok);
  EXPECT_EQ(pj.out.str(), "\x04");
  EXPECT_TRUE(Recorder::seen.empty());
}

struct CancelCase {
  const char* name;
  int event;
  int page;
  std::string document;
  std::string expected;
};

KQ_CASE_PRINTS_AS_NAME(CancelCase)

const CancelCase kCancelCases[] = {
    // Termination during page 2: page 2 stops before its "ep"; no Ctrl-D.
    {"at_ep", 24, 1, "bp\n%%EndPageSetup\n1\nep\nbp\n%%EndPageSetup\n2\nep\nbp\n3\nep\n",
     "bp\n<23:0>%%EndPageSetup\n<24:0>1\n<27:1>ep\nbp\n<23:1>%%EndPageSetup\n<24:1>2\n<27:2>"},
    {"at_endp", 28, 2, "1\nendp\n2\nendp\n", "1\n<28:1>endp\n2\n<28:2>"},
    {"during_ep_event", 27, 2, "1\nep\n2\nep\n3\nep\n", "1\n<27:1>ep\n2\n<27:2>"},
    {"at_showpage", 23, 0, "bp\n1\nshowpage\n2\nshowpage\n", "bp\n<23:0>1\n"},
    // No page end follows: the pass stops at the end of the read block (here
    // the whole document), still without a Ctrl-D.
    {"no_page_end", 23, 0, "bp\n1\n2\n", "bp\n<23:0>1\n2\n"},
};

class NormalPassCancel : public NormalPass, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(NormalPassCancel, StopsAtThePageBoundary) {
  const CancelCase& c = GetParam();
  Recorder::cancelEvent = c.event;
  Recorder::cancelPage = c.page;
  PassJob pj;
  EXPECT_EQ(Run(pj, c.document), PsPassOutcome::Ok);
  EXPECT_EQ(pj.out.str(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, NormalPassCancel, ::testing::ValuesIn(kCancelCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Random documents rich in line ends, NUL and 8-bit bytes, with runs longer
// than a piece: the printer stream is the document and one Ctrl-D.
TEST_F(NormalPass, EveryByteArrivesUnchanged) {
  std::mt19937 rng(20240611);
  const char alphabet[] = {'\r', '\n', '\0', 'e', 'p', '%', '\x04', '\x7f', '\x80', '\xff', 'a', ' '};
  for (int round = 0; round < 20; ++round) {
    std::string doc;
    const size_t size = rng() % 600000;
    while (doc.size() < size) {
      if (rng() % 50 == 0) {
        doc.append(rng() % 20000, static_cast<char>(rng()));
      } else {
        doc += alphabet[rng() % sizeof alphabet];
      }
    }
    PassJob pj;
    const size_t block = round % 2 == 0 ? kPsReadBlock : 1 + rng() % 9000;
    Run(pj, doc, QuietHooks(block));
    const std::string out = pj.out.str();
    ASSERT_TRUE(out == doc + '\x04') << "round " << round << ", " << doc.size() << " bytes, block " << block;
  }
}

TEST_F(NormalPass, JobCopyReceivesTheSameBytes) {
  PassJob pj;
  MemStream copy;
  pj.job.output.jobCopy.Adopt(copy.fp());
  Run(pj, kDocument);
  EXPECT_EQ(copy.str(), pj.out.str());
  pj.job.output.jobCopy.Release();
}

TEST_F(NormalPass, UnreadableDocumentWritesNothing) {
  PassJob pj;
  pj.job.args.push_back("/nonexistent/document.ps");
  EXPECT_EQ(OutputPSStream(pj.job), PsPassOutcome::DocumentError);
  EXPECT_EQ(pj.out.str(), "");
}

// Page lines are gathered and written together: when asked, when the buffer
// is full, and when the log goes out of scope; none is lost or reordered.
TEST(PageLog, GathersLinesAndWritesThemInOrder) {
  PassJob pj("2");
  {
    PageLog log(pj.job);
    log.OutputPageLogCommand(1);
    log.OutputPageLogCommand(2);
    EXPECT_EQ(pj.err.str(), "");
    log.Flush();
    EXPECT_EQ(pj.err.str(), "PAGE:1 2\nPAGE:2 2\n");
    for (int page = 3; page <= 2000; ++page) log.OutputPageLogCommand(page);
  }
  std::string want;
  for (int page = 1; page <= 2000; ++page) want += "PAGE:" + std::to_string(page) + " 2\n";
  EXPECT_EQ(pj.err.str(), want);
}

TEST(PageLog, CopiesArgumentLongerThanTheBufferIsWrittenWhole) {
  const std::string copies(6000, '7');
  PassJob pj(copies.c_str());
  {
    PageLog log(pj.job);
    log.OutputPageLogCommand(1);
    log.OutputPageLogCommand(2);
  }
  EXPECT_EQ(pj.err.str(), "PAGE:1 " + copies + "\nPAGE:2 " + copies + "\n");
}

// The page lines gathered so far are written before the reader waits for
// more input: the hook runs before every read.
TEST(LineReaderHook, RunsBeforeEveryRead) {
  MemStream sink;
  const int fd = DocumentFd("ab\ncd\n");
  LineReader reader(fd, ByteSink::Direct(sink.fp()), 2);
  int calls = 0;
  reader.SetBeforeRead([](void* c) { ++*static_cast<int*>(c); }, &calls);
  PsLine line;
  while (reader.Next(line)) {
  }
  close(fd);
  // Six bytes in reads of two, and the read that finds the end.
  EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace kq::test
