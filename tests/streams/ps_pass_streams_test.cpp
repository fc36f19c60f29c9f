// Golden printer streams of the PostScript pass: the real program, run as the
// print system runs it, in the normal pass and in decomposition mode.
//
// The job header in front of the document belongs to the feature commands and
// is tested with them. Here it is taken from a run of the same job with an
// empty document, whose own document part is checked against its expected
// file; every other case must then be exactly that header followed by its
// expected document part and trailer.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/streams/harness.h"
#include "tests/support/case_name.h"

extern char** environ;

namespace kq::test {
namespace {

using namespace std::string_literals;

StreamCase Case(bool decomposition, std::string document, bool onStdin = false) {
  StreamCase c;
  c.ppd = PassPpd(decomposition);
  c.document = std::move(document);
  c.documentOnStdin = onStdin;
  c.env["KQ_HOSTNAME"] = "pshost";
  return c;
}

// The page accounting lines of a log, in order.
std::string PageLines(const std::string& log) {
  std::string pages;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    if (log.compare(start, 5, "PAGE:") == 0) pages += log.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return pages;
}

size_t EntriesIn(const std::string& dir) {
  size_t n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) ++n;
    }
    closedir(d);
  }
  return n;
}

class PsPassStreams : public ::testing::Test {
 protected:
  // The header of the job: the normal-pass run of an empty document is the
  // header and the expected empty-document part.
  static std::string Header() {
    const StreamRun run = RunFilter(Case(false, ""));
    const std::string tail = Expected("ps_empty_normal.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(run.out.size(), tail.size());
    if (run.out.size() < tail.size()) return {};
    EXPECT_EQ(Printable(run.out.substr(run.out.size() - tail.size())), Printable(tail));
    const std::string header = run.out.substr(0, run.out.size() - tail.size());
    EXPECT_EQ(header.rfind("\x1b%-12345X", 0), 0u) << Printable(header);
    EXPECT_NE(header.find("@PJL JOB MODE=PRINTER\r\n"), std::string::npos) << Printable(header);
    EXPECT_EQ(header.find(kEnter), std::string::npos) << Printable(header);
    return header;
  }
  void SetUp() override { header_ = Header(); }
  std::string header_;
};

TEST_F(PsPassStreams, EmptyDocumentInDecompositionModeGivesOnlyTheLanguageSwitch) {
  const StreamRun run = RunFilter(Case(true, ""));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(run.out), Printable(header_ + Expected("ps_empty_decomposition.txt")));
}

struct GoldenCase {
  const char* name;
  bool decomposition;
  std::string document;
  const char* expected;
  std::string pages;  // expected page accounting lines
};

KQ_CASE_PRINTS_AS_NAME(GoldenCase)

const GoldenCase kGoldenCases[] = {
    {"crlf", false,
     "%!PS-Adobe-3.0\r\n%%BeginProlog\r\n%%EndProlog\r\nbp\r\n(1) show\r\nep\r\nbp\r\n(2) show\r\nep\r\n%%EOF\r\n",
     "ps_crlf.txt", "PAGE:1 1\nPAGE:2 1\n"},
    {"endprolog_twice", false, "%!PS-Adobe-3.0\n%%BeginProlog\n/x 1 def\n%%EndProlog\n%%EndProlog\nshowpage\n",
     "ps_endprolog_twice.txt", ""},
    {"ep_with_blanks", false, "bp\n ep\nbp\nep \nbp\nep\n", "ps_ep_blanks.txt", "PAGE:1 1\n"},
    {"three_pages", false,
     "%!PS-Adobe-3.0\n%%Page: 1 1\nbp\n(1) show\nep\n%%Page: 2 2\nbp\n(2) show\nep\n%%Page: 3 3\nbp\n(3) show\nep\n"
     "%%EOF\n",
     "ps_three_pages.txt", "PAGE:1 1\nPAGE:2 1\nPAGE:3 1\n"},
    {"nul_bytes", false, "%!PS\n(a\0b) show\n\0\0\n\xff\x80\xfe\r\x04\nep\ntail"s, "ps_nul_bytes.txt",
     "PAGE:1 1\n"},
    {"decomposition_feature", true,
     "%!PS-Adobe-3.0\n%%BeginSetup\n%%BeginFeature: *PageSize A4\n<</PageSize[595 842]>>setpagedevice\n"
     "%%EndFeature\nTSCR=64 GSCR=64 ISCR=64 TTRC=3 GTRC=3 ITRC=3\n%%EndSetup\nbp\n(1) show\nep\n",
     "ps_decomposition_feature.txt", "PAGE:1 1\n"},
};

class PsPassGolden : public PsPassStreams, public ::testing::WithParamInterface<std::tuple<GoldenCase, bool>> {};

TEST_P(PsPassGolden, StreamMatches) {
  const auto& [gc, onStdin] = GetParam();
  const StreamRun run = RunFilter(Case(gc.decomposition, gc.document, onStdin));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(run.out), Printable(header_ + Expected(gc.expected)));
  EXPECT_EQ(PageLines(run.err), gc.pages);
}

INSTANTIATE_TEST_SUITE_P(Documents, PsPassGolden,
                         ::testing::Combine(::testing::ValuesIn(kGoldenCases), ::testing::Bool()),
                         [](const auto& testCase) {
                           return std::string(std::get<0>(testCase.param).name) +
                                  (std::get<1>(testCase.param) ? "_stdin" : "_file");
                         });

// A 10000-byte line: a piece of 8065 bytes written unrecognised, then a line
// of 1935 bytes. After a piece gathering starts again, so an "ep" that
// follows 8065 bytes directly is a line of its own (and counts a page),
// while one that follows 8064 bytes is part of a longer line.
TEST_F(PsPassStreams, LongLinesPassInPieces) {
  const std::string document =
      std::string(10000, 'x') + "\n" + std::string(8065, 'y') + "ep\n" + std::string(8064, 'z') + "ep\n";
  for (bool decomposition : {false, true}) {
    const StreamRun run = RunFilter(Case(decomposition, document));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == header_ + kEnter + document + "\x04" + kTrailer) << "decomposition " << decomposition;
    EXPECT_EQ(PageLines(run.err), "PAGE:1 1\n");
  }
}

// Runs the program with the document arriving through a pipe and sends the
// termination signal before page 2's "ep" has been written to the pipe: in
// the normal pass once page 1 has been accounted for; in decomposition mode,
// whose pages are accounted for only as they reach the printer, once the
// header has arrived (the filter then waits for the rest of the document).
StreamRun RunCancelledInPageTwo(bool decomposition, const std::string& tmpDir) {
  const std::string pageOne = "%!PS-Adobe-3.0\n%%Page: 1 1\nbp\n(1) show\nep\n%%Page: 2 2\nbp\n(2) show\n";
  const std::string rest = "ep\n%%Page: 3 3\nbp\n(3) show\nep\n%%EOF\n";

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v(*e);
    if (v.rfind("PPD=", 0) == 0 || v.rfind("TMPDIR=", 0) == 0 || v.rfind("KQ_", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("PPD=" + PassPpd(decomposition));
  env.push_back("TMPDIR=" + tmpDir);
  env.push_back("KQ_HOSTNAME=pshost");
  std::vector<std::string> args = {"kq-queue", "42", "alice", "Quarterly report", "1", ""};
  std::vector<char*> cargs, cenv;
  for (auto& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    execve(JOBFILTER_PATH, cargs.data(), cenv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  signal(SIGPIPE, SIG_IGN);

  StreamRun run;
  if (write(in[1], pageOne.data(), pageOne.size()) != static_cast<ssize_t>(pageOne.size())) return run;
  bool signalled = false, outOpen = true, errOpen = true;
  char buf[65536];
  while (outOpen || errOpen) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        (i == 0 ? outOpen : errOpen) = false;
        continue;
      }
      (i == 0 ? run.out : run.err).append(buf, static_cast<size_t>(n));
    }
    const bool ready = decomposition ? run.out.find("@PJL JOB MODE=PRINTER") != std::string::npos
                                     : run.err.find("PAGE:1 ") != std::string::npos;
    if (!signalled && ready) {
      kill(pid, SIGTERM);
      signalled = true;
      if (write(in[1], rest.data(), rest.size()) < 0) { /* the filter may have stopped reading */ }
      close(in[1]);
    }
  }
  if (!signalled) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

TEST_F(PsPassStreams, TerminationDuringPageTwo) {
  struct Mode {
    bool decomposition;
    const char* expected;
  };
  for (const Mode& mode : {Mode{false, "ps_cancel_normal.txt"}, Mode{true, "ps_cancel_decomposition.txt"}}) {
    const std::string tmp = MakeTempDir();
    const StreamRun run = RunCancelledInPageTwo(mode.decomposition, tmp);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Printable(run.out), Printable(header_ + Expected(mode.expected)));
    EXPECT_EQ(PageLines(run.err), mode.decomposition ? "" : "PAGE:1 1\n");
    EXPECT_EQ(EntriesIn(tmp), 0u) << "a temporary file was left in " << tmp;
    rmdir(tmp.c_str());
  }
}

// In decomposition mode the temporary file never outlives the run.
TEST_F(PsPassStreams, DecompositionLeavesNoTemporaryFile) {
  const std::string tmp = MakeTempDir();
  const StreamRun run = RunFilter(Case(true, "%!PS\nbp\nep\n"), tmp);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(EntriesIn(tmp), 0u);
  rmdir(tmp.c_str());
}

}  // namespace
}  // namespace kq::test
