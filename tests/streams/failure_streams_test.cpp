// Failures through the real program: a job whose password cannot be
// protected sends nothing; a failed write stops the job at once with an
// ERROR line and exit status 1; the termination signal ends even an endless
// document within one read block; universal exit sequences never leave the
// document; unusable PPDs, device keys and job copies are reported, and
// none of them can hang the filter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/streams/harness.h"
#include "tests/streams/identity_stream_helpers.h"

extern char** environ;

namespace kq::test {
namespace {

using namespace std::string_literals;

const std::string kUel = "\x1b%-12345X";
constexpr size_t kReadBlock = 256 * 1024;  // the filter's read size

std::string ModeName(bool decomposition) { return decomposition ? "decomposition" : "normal"; }

// The lines of a log that begin with `prefix`.
std::string LinesStartingWith(const std::string& log, const std::string& prefix) {
  std::string lines;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    if (log.compare(start, prefix.size(), prefix) == 0) lines += log.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return lines;
}

double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// A running filter whose standard input, output and log are pipes the test
// drives: it feeds the document as the filter takes it, reads what comes
// out, and can signal it or close its end of the printer pipe.
class LiveFilter {
 public:
  // Starts the filter on `ppd` reading standard input; `env` is added to
  // the environment. `stdoutPath` non-empty sends the printer stream to that
  // file instead of a pipe; `documentPath` non-empty is passed as the
  // document (argument 6).
  LiveFilter(const std::string& ppd, const std::map<std::string, std::string>& env = {},
             const std::string& stdoutPath = "", const std::string& documentPath = "") {
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string v(*e);
      if (v.rfind("PPD=", 0) == 0 || v.rfind("TMPDIR=", 0) == 0 || v.rfind("KQ_", 0) == 0) continue;
      envText.push_back(v);
    }
    tmp_ = MakeTempDir();
    envText.push_back("PPD=" + ppd);
    if (env.count("TMPDIR") == 0) envText.push_back("TMPDIR=" + tmp_);
    envText.push_back("KQ_HOSTNAME=pshost");
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<std::string> args = {"kq-queue", "42", "alice", "Quarterly report", "1", ""};
    if (!documentPath.empty()) args.push_back(documentPath);
    std::vector<char*> cargs, cenv;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    for (auto& e : envText) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) abort();
    const int fileOut = stdoutPath.empty() ? -1 : open(stdoutPath.c_str(), O_WRONLY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(inPipe[0], 0);
      dup2(fileOut >= 0 ? fileOut : outPipe[1], 1);
      dup2(errPipe[1], 2);
      for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
      execve(JOBFILTER_PATH, cargs.data(), cenv.data());
      _exit(127);
    }
    if (fileOut >= 0) close(fileOut);
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    err_ = errPipe[0];
    if (!stdoutPath.empty()) {
      close(out_);
      out_ = -1;
    }
    fcntl(in_, F_SETFL, O_NONBLOCK);
    signal(SIGPIPE, SIG_IGN);
  }
  ~LiveFilter() {
    for (int fd : {in_, out_, err_}) {
      if (fd >= 0) close(fd);
    }
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    const std::string cmd = "rm -rf '" + tmp_ + "'";
    if (system(cmd.c_str()) != 0) { /* best effort */ }
  }

  // Runs until the filter has exited: feeds `chunk()` while the filter
  // takes input (an empty chunk closes its input), reads its output and
  // log, and calls `step` after every round (it may signal or close).
  // Gives up after `seconds`; returns false then.
  bool Run(const std::function<std::string()>& chunk, const std::function<void(LiveFilter&)>& step,
           double seconds = 20) {
    const double deadline = Now() + seconds;
    char buf[65536];
    std::string pendingInput;
    while (Now() < deadline) {
      std::vector<pollfd> fds;
      if (out_ >= 0 && readingPrinter_) fds.push_back({out_, POLLIN, 0});
      if (err_ >= 0) fds.push_back({err_, POLLIN, 0});
      if (in_ >= 0 && feeding_) fds.push_back({in_, POLLOUT, 0});
      if (fds.empty() || (!PrinterReadable() && err_ < 0)) break;
      if (poll(fds.data(), fds.size(), 50) < 0 && errno != EINTR) break;
      for (const pollfd& p : fds) {
        if (p.revents == 0) continue;
        if (p.fd == in_) {
          if (pendingInput.empty()) pendingInput = chunk();
          if (pendingInput.empty()) {
            CloseInput();
            continue;
          }
          const ssize_t n = write(in_, pendingInput.data(), pendingInput.size());
          if (n > 0) {
            fed += static_cast<size_t>(n);
            pendingInput.erase(0, static_cast<size_t>(n));
          } else if (n < 0 && errno != EAGAIN) {
            CloseInput();
          }
          continue;
        }
        const ssize_t n = read(p.fd, buf, sizeof buf);
        if (n <= 0) {
          close(p.fd);
          (p.fd == out_ ? out_ : err_) = -1;
          continue;
        }
        (p.fd == out_ ? out : err).append(buf, static_cast<size_t>(n));
      }
      step(*this);
    }
    if (PrinterReadable() || err_ >= 0) return false;
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  }

  void Signal(int sig) { kill(pid_, sig); }
  // Stops feeding; the filter's input stays open (a stalled document).
  void StopFeeding() { feeding_ = false; }
  void CloseInput() {
    feeding_ = false;
    if (in_ >= 0) close(in_);
    in_ = -1;
  }
  // The printer side stops reading but stays open: the filter's writes
  // wait once the pipe is full. The run ends when the log closes.
  void StopReadingPrinter() { readingPrinter_ = false; }
  // The printer side goes away: the filter's next write fails.
  void ClosePrinter() {
    if (out_ >= 0) close(out_);
    out_ = -1;
  }
  bool printerOpen() const { return out_ >= 0; }
  bool PrinterReadable() const { return out_ >= 0 && readingPrinter_; }
  int status() const { return status_; }

  std::string out, err;
  size_t fed = 0;

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  int status_ = -1;
  bool feeding_ = true;
  bool readingPrinter_ = true;
  std::string tmp_;
};

// An endless document without page ends: page after page of text lines.
std::function<std::string()> EndlessDocument() {
  return [] { return "%!PS-Adobe-3.0\n"s + std::string(64 * 1024 - 16, 'x') + "\n"; };
}

// ---------------------------------------------------------------------------
// A password the job needs that cannot be protected: nothing is sent.

struct ClosedCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::string options;
  const char* setting;  // named on the ERROR line
  std::string secret;   // never in the log
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

std::string SecurePrint(const std::string& password) {
  return Options({"PrintTypeTicketKey=2", "PrintTypeUserNameTicketKey=bob", "DocumentNameTypeTicketKey=1",
                  "PrintTypePasswordTicketKey=" + password});
}

const std::string kLongPassword(1024, 'p');

const ClosedCase kClosedCases[] = {
    {"device_key_missing", {{"KQ_DEVICE_PUBLIC_KEY", "/nonexistent/key.pem"}}, SecurePrint("s3cret"),
     "PrintTypePasswordTicketKey", "s3cret"},
    {"device_key_is_a_directory", {{"KQ_DEVICE_PUBLIC_KEY", "/tmp"}}, SecurePrint("s3cret"),
     "PrintTypePasswordTicketKey", "s3cret"},
    {"storage_iv_unusable", {{"KQ_STORAGE_IV", "not hex"}}, SecurePrint("s3cret"), "PrintTypePasswordTicketKey",
     "s3cret"},
    {"password_too_long", {}, SecurePrint(kLongPassword), "PrintTypePasswordTicketKey", kLongPassword},
    {"mailbox_password_too_long", {},
     Options({"PrintTypeTicketKey=5", "PrintTypeMBNTicketKey=7", "PrintTypeMBNPasswordTicketKey=" + kLongPassword}),
     "PrintTypeMBNPasswordTicketKey", kLongPassword},
    {"accounting_password_unusable_key", {{"KQ_DEVICE_PUBLIC_KEY", "/nonexistent/key.pem"}},
     Options({"JBAManageTypeListTicketKey=2", "JBAUserSettingRadioBtnTicket=1", "JBAUserIDListCtrlTicket=1",
              "JBAUserPasswordTextEditTicket=s3cret"}),
     "JBAUserPasswordTextEditTicket", "s3cret"},
};

class FailClosed : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(FailClosed, NothingReachesThePrinter) {
  const ClosedCase& c = GetParam();
  StreamCase sc;
  sc.ppd = IdentityPpd("identity_utf8.ppd");
  sc.options = c.options;
  sc.document = kIdentityDoc;
  sc.env = c.env;
  const StreamRun run = RunFilter(sc);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "") << Printable(run.out);
  const std::string errors = LinesStartingWith(run.err, "ERROR: The password of ");
  EXPECT_NE(errors.find(std::string("ERROR: The password of ") + c.setting + " cannot be protected"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find(c.secret), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Settings, FailClosed, ::testing::ValuesIn(kClosedCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A FIFO named as the device key is not opened for reading at all: the job
// fails closed at once instead of waiting for a writer.
TEST(FailClosedOnce, DeviceKeyFifoDoesNotHang) {
  const std::string dir = MakeTempDir();
  const std::string fifo = dir + "/key.pem";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  LiveFilter filter(IdentityPpd("identity_utf8.ppd"), {{"KQ_DEVICE_PUBLIC_KEY", fifo}});
  // The options are fixed by LiveFilter; a device key is read only for a
  // password, so this run shows the FIFO is not waited on at start-up...
  ASSERT_TRUE(filter.Run([] { return ""s; }, [](LiveFilter&) {}, 10)) << "the filter hangs";
  EXPECT_EQ(filter.status(), 0) << filter.err;
  // ...and this one that a password job fails closed without waiting.
  StreamCase sc;
  sc.ppd = IdentityPpd("identity_utf8.ppd");
  sc.options = SecurePrint("s3cret");
  sc.document = kIdentityDoc;
  sc.env = {{"KQ_DEVICE_PUBLIC_KEY", fifo}};
  const double start = Now();
  const StreamRun run = RunFilter(sc);
  EXPECT_LT(Now() - start, 10.0);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
  unlink(fifo.c_str());
  rmdir(dir.c_str());
}

// ---------------------------------------------------------------------------
// Failed writes stop the job at once: ERROR line, exit status 1.

class WriteFailure : public ::testing::TestWithParam<bool> {};

// The printer stream is /dev/full: every write fails with ENOSPC.
TEST_P(WriteFailure, FullDevice) {
  const bool decomposition = GetParam();
  LiveFilter filter(PassPpd(decomposition), {}, "/dev/full");
  const std::string doc = "%!PS-Adobe-3.0\nbp\n(1) show\nep\nbp\n(2) show\nep\n";
  bool sent = false;
  ASSERT_TRUE(filter.Run([&] { return sent ? ""s : (sent = true, doc); }, [](LiveFilter&) {}));
  EXPECT_EQ(filter.status(), 1) << filter.err;
  EXPECT_NE(filter.err.find("ERROR: Unable to write the print data: No space left on device"), std::string::npos)
      << filter.err;
  // No page reached the printer, so none is accounted for.
  EXPECT_EQ(LinesStartingWith(filter.err, "PAGE:"), "") << filter.err;
}

// The reader of the printer stream goes away after 100 bytes while the
// document goes on without end: the filter stops promptly, with status 1.
TEST_P(WriteFailure, ReaderClosesThePipeAfter100Bytes) {
  const bool decomposition = GetParam();
  LiveFilter filter(PassPpd(decomposition));
  double closedAt = 0;
  const auto step = [&](LiveFilter& f) {
    if (f.printerOpen() && f.out.size() >= 100) {
      f.ClosePrinter();
      closedAt = Now();
    }
    // Decomposition mode parks the whole document before it writes it:
    // the document has to end for the filter to reach its next write.
    if (decomposition && f.fed > 8 * kReadBlock) f.CloseInput();
  };
  ASSERT_TRUE(filter.Run(EndlessDocument(), step)) << "the filter did not stop";
  EXPECT_EQ(filter.status(), 1) << filter.err;
  EXPECT_NE(filter.err.find("ERROR: Unable to write the print data: Broken pipe"), std::string::npos) << filter.err;
  ASSERT_GT(closedAt, 0);
  EXPECT_LT(Now() - closedAt, 5.0);
  if (!decomposition) {
    // Once the pipe is gone the filter reads at most a few blocks more
    // (its output buffer and the pipe's fill up first).
    EXPECT_LT(filter.fed, 8 * kReadBlock);
  }
}

// A file size limit: the write fails with EFBIG (SIGXFSZ is ignored)
// instead of the filter being killed. In decomposition mode the temporary
// file reaches the limit first.
TEST_P(WriteFailure, FileSizeLimit) {
  const bool decomposition = GetParam();
  const std::string dir = MakeTempDir();
  const std::string outPath = dir + "/printer.prn";
  close(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const rlimit limit{2 * kReadBlock, old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  LiveFilter filter(PassPpd(decomposition), {}, outPath);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  size_t chunks = 0;
  const auto chunk = [&] { return ++chunks > 24 ? ""s : std::string(64 * 1024 - 1, 'x') + "\n"; };
  ASSERT_TRUE(filter.Run(chunk, [](LiveFilter&) {}));
  EXPECT_EQ(filter.status(), 1) << filter.err;
  const char* error = decomposition ? "ERROR: Unable to write the temporary file of the print document"
                                    : "ERROR: Unable to write the print data: File too large";
  EXPECT_NE(filter.err.find(error), std::string::npos) << filter.err;
  unlink(outPath.c_str());
  rmdir(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Modes, WriteFailure, ::testing::Bool(),
                         [](const auto& testCase) { return ModeName(testCase.param); });

// ---------------------------------------------------------------------------
// SIGTERM on an endless document without page ends.

struct TermCase {
  const char* name;
  bool decomposition;
  bool stall;  // stop feeding before the signal: the filter waits in a read
};

void PrintTo(const TermCase& c, std::ostream* os) { *os << c.name; }

class Termination : public ::testing::TestWithParam<TermCase> {};

TEST_P(Termination, EndsWithinOneReadBlock) {
  const TermCase& c = GetParam();
  LiveFilter filter(PassPpd(c.decomposition));
  size_t fedAtSignal = 0;
  bool signalled = false;
  const auto step = [&](LiveFilter& f) {
    if (signalled || f.fed < 4 * kReadBlock || f.out.find("@PJL JOB MODE=PRINTER") == std::string::npos) return;
    if (c.stall) {
      f.StopFeeding();
      usleep(200 * 1000);  // the filter drains the pipe and waits
    }
    fedAtSignal = f.fed;
    f.Signal(SIGTERM);
    signalled = true;
  };
  ASSERT_TRUE(filter.Run(EndlessDocument(), step)) << "the filter did not stop";
  ASSERT_TRUE(signalled);
  EXPECT_EQ(filter.status(), 0) << filter.err;
  // After the signal the filter takes at most the block it is reading (and
  // what the pipe held) before it stops.
  EXPECT_LE(filter.fed, fedAtSignal + kReadBlock + 64 * 1024 + 65536);
  ASSERT_GE(filter.out.size(), kTrailer.size());
  EXPECT_EQ(filter.out.substr(filter.out.size() - kTrailer.size()), kTrailer);
  EXPECT_EQ(filter.out.find('\x04'), std::string::npos) << "a cancelled document gets no Ctrl-D";
  if (c.decomposition) {
    EXPECT_EQ(filter.out.find("%!PS"), std::string::npos) << "nothing of a cancelled document is sent";
    EXPECT_EQ(filter.out.find(kEnter), std::string::npos);
  } else {
    // Whole lines only: the document part ends with a line end.
    const std::string body = filter.out.substr(0, filter.out.size() - kTrailer.size());
    EXPECT_EQ(body.back(), '\n');
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Termination,
                         ::testing::Values(TermCase{"normal", false, false}, TermCase{"normal_stalled", false, true},
                                           TermCase{"decomposition", true, false},
                                           TermCase{"decomposition_stalled", true, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// SIGTERM while the printer stream is full and its reader has stopped
// reading (a stuck backend): the interrupted write does not simply start
// waiting again. The job stops once the grace period for the rest of the
// page and the trailer is over, with status 0 and no ERROR line. In
// decomposition mode the wait is in the copy back of the parked document.
class StalledPrinter : public ::testing::TestWithParam<bool> {};

TEST_P(StalledPrinter, TerminationEndsTheJobAfterTheGracePeriod) {
  const bool decomposition = GetParam();
  LiveFilter filter(PassPpd(decomposition));
  // Decomposition mode writes the document only once it has ended.
  size_t chunks = 0;
  const auto endless = EndlessDocument();
  const auto chunk = [&] { return decomposition && ++chunks > 64 ? ""s : endless(); };
  size_t lastFed = 0;
  double lastProgress = Now(), signalledAt = 0;
  const auto step = [&](LiveFilter& f) {
    if (f.out.find("@PJL JOB MODE=PRINTER") != std::string::npos) f.StopReadingPrinter();
    if (f.fed != lastFed) {
      lastFed = f.fed;
      lastProgress = Now();
    }
    // The filter takes no more input: its writes are waiting for room.
    if (signalledAt == 0 && f.fed > 0 && Now() - lastProgress > 1.0) {
      f.Signal(SIGTERM);
      signalledAt = Now();
    }
  };
  ASSERT_TRUE(filter.Run(chunk, step, 60)) << "the filter waits for the stalled printer";
  ASSERT_GT(signalledAt, 0);
  EXPECT_LT(Now() - signalledAt, 10.0);
  EXPECT_EQ(filter.status(), 0) << filter.err;
  EXPECT_NE(filter.err.find("INFO: Job cancelled; the printer is not taking data"), std::string::npos) << filter.err;
  EXPECT_EQ(LinesStartingWith(filter.err, "ERROR:"), "") << filter.err;
}

INSTANTIATE_TEST_SUITE_P(Modes, StalledPrinter, ::testing::Bool(),
                         [](const auto& testCase) { return ModeName(testCase.param); });

// A document path that names no regular file is refused with an ERROR line
// instead of being opened for reading: a FIFO without a writer would block
// the open (where the termination signal is not acted on), a device could
// feed endless input. The printer still gets a whole header and trailer.
struct NotAFileCase {
  const char* name;
  std::string path;  // "@" stands for a new FIFO without a writer
};
KQ_CASE_PRINTS_AS_NAME(NotAFileCase)

class DocumentPath : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(DocumentPath, ThatIsNoRegularFileIsRefused) {
  const std::string dir = MakeTempDir();
  std::string path = GetParam().path;
  if (path == "@") {
    path = dir + "/document.ps";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  }
  LiveFilter filter(PassPpd(false), {}, "", path);
  ASSERT_TRUE(filter.Run([] { return ""s; }, [](LiveFilter&) {}, 20)) << "the filter hangs";
  EXPECT_EQ(filter.status(), 1) << filter.err;
  EXPECT_NE(filter.err.find("ERROR: The print document is not a regular file"), std::string::npos) << filter.err;
  EXPECT_TRUE(filter.out.ends_with(kEnter + kTrailer)) << Printable(filter.out);
  const std::string cmd = "rm -rf '" + dir + "'";
  ASSERT_EQ(system(cmd.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, DocumentPath,
                         ::testing::Values(NotAFileCase{"fifo_without_writer", "@"},
                                           NotAFileCase{"directory", "/tmp"},
                                           NotAFileCase{"endless_device", "/dev/zero"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---------------------------------------------------------------------------
// Universal exit sequences never leave the document.

// The document part of a run: what follows the job header, which is that
// of an empty document without its own document part.
std::string DocumentPart(const std::string& out) {
  StreamCase empty;
  empty.ppd = PassPpd(false);
  empty.env["KQ_HOSTNAME"] = "pshost";
  const std::string emptyOut = RunFilter(empty).out;
  const std::string emptyPart = kEnter + "\x04" + kTrailer;
  if (emptyOut.size() < emptyPart.size()) return "(no header)";
  const std::string header = emptyOut.substr(0, emptyOut.size() - emptyPart.size());
  return out.rfind(header, 0) == 0 ? out.substr(header.size()) : "(header differs)";
}

// A document that tries to end the PostScript and set an accounting
// attribute, and two sequences in a row.
const std::string kExitDocument = "%!PS-Adobe-3.0\n(1) show " + kUel +
                                  "@PJL SET JOBATTR=\"@ACNA=forged\"\n" + kUel + kUel + "%%EOF\n";

class UniversalExit : public ::testing::TestWithParam<bool> {};

TEST_P(UniversalExit, IsDroppedFromTheDocument) {
  StreamCase sc;
  sc.ppd = PassPpd(GetParam());
  sc.env["KQ_HOSTNAME"] = "pshost";
  sc.document = kExitDocument;
  const StreamRun run = RunFilter(sc);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(DocumentPart(run.out)), Printable(Expected("failure_uel.txt")));
  EXPECT_EQ(LinesStartingWith(run.err, "WARNING: Removed"),
            "WARNING: Removed 3 universal exit sequence(s) from the document\n");
}

// A sequence cut in two by the reads: the first half arrives and is read
// on its own, then the rest follows.
TEST_P(UniversalExit, SplitAcrossTwoReadsIsDropped) {
  LiveFilter filter(PassPpd(GetParam()));
  const std::vector<std::string> parts = {"%!PS\n(a) show \x1b%-123", "45X@PJL SET JOBATTR=\"@ACNA=x\"\n"};
  size_t next = 0;
  const auto chunk = [&] {
    if (next == 1) usleep(300 * 1000);
    return next < parts.size() ? parts[next++] : ""s;
  };
  ASSERT_TRUE(filter.Run(chunk, [](LiveFilter&) {}));
  EXPECT_EQ(filter.status(), 0) << filter.err;
  EXPECT_EQ(filter.out.find(kUel + "@PJL SET JOBATTR"), std::string::npos) << Printable(filter.out);
  EXPECT_NE(filter.out.find(kEnter + "%!PS\n(a) show @PJL SET JOBATTR=\"@ACNA=x\"\n\x04" + kTrailer),
            std::string::npos)
      << Printable(filter.out);
  EXPECT_EQ(LinesStartingWith(filter.err, "WARNING: Removed"),
            "WARNING: Removed 1 universal exit sequence(s) from the document\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, UniversalExit, ::testing::Bool(),
                         [](const auto& testCase) { return ModeName(testCase.param); });

// In decomposition mode only the nine device-setting names become job
// attributes; other names on such a line are skipped.
TEST(DeviceSettingNames, OnlyTheNineAreWritten) {
  StreamCase sc;
  sc.ppd = PassPpd(true);
  sc.env["KQ_HOSTNAME"] = "pshost";
  sc.document = "%!PS\nTCPR=1 GCPR=2 ICPR=3 ACNA=4 JOAU=5\nep\n";
  const StreamRun run = RunFilter(sc);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("@PJL SET JOBATTR=\"@TCPR=1\"\n@PJL SET JOBATTR=\"@GCPR=2\"\n@PJL SET JOBATTR=\"@ICPR=3\"\n" +
                         kEnter),
            std::string::npos)
      << Printable(run.out);
  EXPECT_EQ(run.out.find("@PJL SET JOBATTR=\"@ACNA=4"), std::string::npos);
  EXPECT_EQ(run.out.find("@PJL SET JOBATTR=\"@JOAU=5"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Silent losses get a WARNING line; nothing hangs.

// A FIFO or a directory named as the PPD is not read: the job goes on in
// legacy mode without the PPD's settings, as with no PPD at all, and the log
// says why.
TEST(UnusablePpd, IsReportedAndTheJobGoesOn) {
  const std::string dir = MakeTempDir();
  const std::string fifo = dir + "/printer.ppd";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  StreamCase none;
  none.env["KQ_HOSTNAME"] = "pshost";
  none.document = "%!PS\nep\n";
  const StreamRun reference = RunFilter(none);
  EXPECT_NE(reference.err.find("WARNING: No PPD file given"), std::string::npos) << reference.err;
  for (const std::string& ppd : {fifo, dir, dir + "/missing.ppd"}) {
    SCOPED_TRACE(ppd);
    StreamCase sc = none;
    sc.ppd = ppd;
    const double start = Now();
    const StreamRun run = RunFilter(sc);
    EXPECT_LT(Now() - start, 10.0);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, reference.out);
    EXPECT_NE(run.err.find("WARNING: The PPD file " + ppd + " cannot be used"), std::string::npos) << run.err;
  }
  unlink(fifo.c_str());
  rmdir(dir.c_str());
}

// The job copy: one that cannot be created, and one cut short by a file
// size limit (the printer stream, a pipe, is not limited), each write a
// WARNING line; the job itself goes on and succeeds.
TEST(JobCopy, LossesAreReported) {
  const std::string dir = MakeTempDir();
  const std::string flag = dir + "/flag";
  close(open(flag.c_str(), O_WRONLY | O_CREAT, 0600));
  {
    LiveFilter filter(PassPpd(false), {{"KQ_JOBCOPY_FLAG", flag}, {"TMPDIR", dir + "/missing"}});
    ASSERT_TRUE(filter.Run([] { return ""s; }, [](LiveFilter&) {}));
    EXPECT_EQ(filter.status(), 0) << filter.err;
    EXPECT_NE(filter.err.find("WARNING: Unable to create the job copy " + dir + "/missing/qz"), std::string::npos)
        << filter.err;
  }
  {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit limit{4096, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    LiveFilter filter(PassPpd(false), {{"KQ_JOBCOPY_FLAG", flag}, {"TMPDIR", dir}});
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    size_t chunks = 0;
    const auto chunk = [&] { return ++chunks > 8 ? ""s : std::string(8191, 'x') + "\n"; };
    ASSERT_TRUE(filter.Run(chunk, [](LiveFilter&) {}));
    EXPECT_EQ(filter.status(), 0) << filter.err;
    const std::string warnings = LinesStartingWith(filter.err, "WARNING: The job copy " + dir + "/qz");
    EXPECT_NE(warnings.find(" is incomplete: File too large\n"), std::string::npos) << filter.err;
    ASSERT_GE(filter.out.size(), kTrailer.size());
    EXPECT_EQ(filter.out.substr(filter.out.size() - kTrailer.size()), kTrailer);
  }
  const std::string cmd = "rm -rf '" + dir + "'";
  if (system(cmd.c_str()) != 0) { /* best effort */ }
}

}  // namespace
}  // namespace kq::test
