// The job copy and the signals, seen from outside the program.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/streams/harness.h"

namespace kq::test {
namespace {

std::vector<std::string> JobFiles(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.starts_with("qz") && n.ends_with(".job")) names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class JobCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = MakeTempDir();
    flag_ = tmp_ + "/flag";
  }
  void TearDown() override {
    const std::string cmd = "rm -rf '" + tmp_ + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  StreamRun Run(const std::string& jobId, bool withFlag) {
    StreamCase c;
    c.ppd = SourcePath("examples/ppd/kq-c4500-utf8.ppd");
    c.jobId = jobId;
    c.document = std::string("%!PS\n\0binary\r\nshowpage\n", 23);
    if (withFlag) c.env["KQ_JOBCOPY_FLAG"] = flag_;
    return RunFilter(c, tmp_);
  }
  std::string tmp_, flag_;
};

TEST_F(JobCopy, WithoutTheFlagFileNothingIsWritten) {
  const StreamRun run = Run("7", true);  // the flag file does not exist
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(JobFiles(tmp_).empty());
}

TEST_F(JobCopy, HoldsExactlyThePrinterStreamAndIsPrivate) {
  std::ofstream(flag_) << "";
  const StreamRun run = Run("7", true);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto files = JobFiles(tmp_);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].size(), std::string("qz20261213090507.job").size()) << files[0];
  EXPECT_EQ(Slurp(tmp_ + "/" + files[0]), run.out);
  struct stat st;
  ASSERT_EQ(stat((tmp_ + "/" + files[0]).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(JobCopy, ATakenNameIsNeverTruncated) {
  std::ofstream(flag_) << "";
  // Occupy every name of the next seconds, as an earlier job of the same second would.
  const time_t now = time(nullptr);
  std::vector<std::string> taken;
  for (time_t t = now; t < now + 5; ++t) {
    char stamp[32];
    struct tm local;
    localtime_r(&t, &local);
    strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    taken.push_back(tmp_ + "/qz" + stamp + ".job");
    std::ofstream(taken.back()) << "earlier job";
  }
  const StreamRun run = Run("43", true);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& p : taken) EXPECT_EQ(Slurp(p), "earlier job");
  int withId = 0;
  for (const auto& f : JobFiles(tmp_)) {
    if (f.ends_with("-43.job")) {
      ++withId;
      EXPECT_EQ(Slurp(tmp_ + "/" + f), run.out);
    }
  }
  EXPECT_EQ(withId, 1);
}

TEST_F(JobCopy, AJobIdThatIsNotANumberNeverNamesAFile) {
  std::ofstream(flag_) << "";
  const time_t now = time(nullptr);
  for (time_t t = now; t < now + 5; ++t) {
    char stamp[32];
    struct tm local;
    localtime_r(&t, &local);
    strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    std::ofstream(tmp_ + "/qz" + stamp + ".job") << "earlier job";
  }
  const StreamRun run = Run("../../etc/x", true);
  EXPECT_EQ(run.status, 0);
  for (const auto& f : JobFiles(tmp_)) EXPECT_EQ(f.find('-'), std::string::npos) << f;
}

// Starts jobfilter with stdout on a pipe and the document on another pipe.
struct PipedFilter {
  pid_t pid = -1;
  int docWrite = -1;
  int outRead = -1;

  explicit PipedFilter(const std::string& ppd) {
    int doc[2], out[2];
    EXPECT_EQ(pipe(doc), 0);
    EXPECT_EQ(pipe(out), 0);
    pid = fork();
    if (pid == 0) {
      dup2(doc[0], 0);
      dup2(out[1], 1);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      close(doc[1]);
      close(out[0]);
      setenv("PPD", ppd.c_str(), 1);
      execl(JOBFILTER_PATH, "q", "1", "alice", "t", "1", "", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(doc[0]);
    close(out[1]);
    docWrite = doc[1];
    outRead = out[0];
  }
  int Wait() {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Reads until `marker` has come out of the printer stream.
  std::string ReadUntil(const std::string& marker) {
    std::string got;
    char buf[4096];
    while (got.find(marker) == std::string::npos) {
      const ssize_t n = read(outRead, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }
};

TEST(Signals, ABrokenPipeEndsWithStatusOne) {
  signal(SIGPIPE, SIG_IGN);  // our own writes to the document pipe
  PipedFilter f(SourcePath("examples/ppd/kq-m3000-legacy.ppd"));
  f.ReadUntil("ENTER LANGUAGE");  // the handlers are in place once the header is out
  close(f.outRead);               // the reader goes away
  const std::string chunk(1 << 16, 'x');
  for (int i = 0; i < 16; ++i) {
    if (write(f.docWrite, chunk.data(), chunk.size()) < 0) break;
  }
  close(f.docWrite);
  EXPECT_EQ(f.Wait(), 1);
}

// The filter waits for the document when the signal comes: it stops without
// reading any of it, so the test writes none (a write could find the filter
// already gone). It must end on its own, with the trailer and no Ctrl-D.
TEST(Signals, TerminationAloneEndsWithStatusZeroAndATrailer) {
  signal(SIGPIPE, SIG_IGN);
  PipedFilter f(SourcePath("examples/ppd/kq-m3000-legacy.ppd"));
  const std::string head = f.ReadUntil("ENTER LANGUAGE");  // the filter now waits for the document
  kill(f.pid, SIGTERM);
  std::string rest;
  char buf[4096];
  pollfd p{f.outRead, POLLIN, 0};
  for (ssize_t n = 1; n > 0 && poll(&p, 1, 20000) == 1;) {
    n = read(f.outRead, buf, sizeof buf);
    if (n > 0) rest.append(buf, static_cast<size_t>(n));
  }
  close(f.docWrite);  // only now: an end of input would end the job as well
  close(f.outRead);
  EXPECT_EQ(f.Wait(), 0);
  const std::string stream = head + rest;
  EXPECT_TRUE(stream.ends_with("@PJL ENTER LANGUAGE=POSTSCRIPT\n\x1b%-12345X@PJL EOJ\n")) << Printable(stream);
}

}  // namespace
}  // namespace kq::test
