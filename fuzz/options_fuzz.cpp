// libFuzzer target: arbitrary job options through the whole settings path of
// a job: libcups's option parser, the ticket readers (byte lists, text
// conversions, the password reader with key transport), the identity rules
// and every feature's command rows, written as the job header. The first
// input byte picks the PPD (legacy, UTF-8, UTF-8 with the reduced print type
// table, decomposition mode); the rest is the options text. The document is
// empty.
//
// Checked on every input, besides the sanitizers: a job that cannot protect
// a password it needs sends nothing and fails; otherwise the stream is the frame
// (universal exit language first, the trailer last) around lines that each
// begin with "@PJL ", end with LF or CR LF, hold no other control byte and
// no universal exit sequence, and hold no double quote or exactly two: no
// option value can end a quoted value or start a command of its own.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "filter/flow/job_flow.h"
#include "tests/support/mem_stream.h"

namespace {

constexpr std::string_view kHead = "\x1b%-12345X";
constexpr std::string_view kTrailer = "\x1b%-12345X@PJL EOJ\n";

constexpr const char* kPpds[] = {
    "/examples/ppd/kq-m3000-legacy.ppd",
    "/examples/ppd/kq-c4500-utf8.ppd",
    "/tests/fixtures/ppd/printtype_default04_qzx.ppd",
    "/examples/ppd/kq-p9100-production.ppd",
};

void Check(bool ok, const char* what, std::string_view stream) {
  if (ok) return;
  fprintf(stderr, "options_fuzz: %s\n--- stream ---\n%.*s\n", what, static_cast<int>(stream.size()), stream.data());
  abort();
}

// One header line: "@PJL " ... LF or CR LF, no other control byte, zero or
// two double quotes.
bool IsPjlLine(std::string_view line) {
  if (!line.starts_with("@PJL ") || !line.ends_with('\n')) return false;
  line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  int quotes = 0;
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return false;
    if (c == '"') ++quotes;
  }
  return quotes == 0 || quotes == 2;
}

void CheckStream(std::string_view stream) {
  Check(stream.starts_with(kHead), "the stream does not begin with the universal exit language", stream);
  Check(stream.ends_with(kTrailer), "the stream does not end with the trailer", stream);
  std::string_view body = stream.substr(kHead.size(), stream.size() - kHead.size() - kTrailer.size());
  // The empty document leaves one Ctrl-D after the language switch.
  if (body.ends_with('\x04')) body.remove_suffix(1);
  while (!body.empty()) {
    const size_t end = body.find('\n');
    Check(end != std::string_view::npos, "a header line without a line end", stream);
    Check(IsPjlLine(body.substr(0, end + 1)), "a malformed header line", stream);
    body.remove_prefix(end + 1);
  }
}

// The empty document: a regular file (the filter reads no other kind).
char gDocument[] = "/tmp/kq-options-fuzz-XXXXXX";

void RemoveDocument() { unlink(gDocument); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int fd = mkstemp(gDocument);
  if (fd < 0) abort();
  close(fd);
  atexit(RemoveDocument);
  setenv("KQ_HOSTNAME", "fuzzhost", 1);
  setenv("KQ_JOBCOPY_FLAG", "/nonexistent/kq-fuzz-flag", 1);
  unsetenv("TMPDIR");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string ppd = std::string(KQ_SOURCE_DIR) + kPpds[data[0] & 3];
  const std::string options(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (options.find('\0') != std::string::npos) return 0;  // argv cannot hold a NUL byte

  kq::FilterJob job;
  kq::test::MemStream out;
  FILE* err = fopen("/dev/null", "w");
  const char* argv[] = {"kq-queue", "42", "fuzz", "Fuzz document", "1", options.c_str(), gDocument};
  job.Init(7, argv);
  job.ppd.SetPath(ppd);
  job.output.out = out.fp();
  job.output.err = err;
  const int status = kq::RunJob(job);
  const std::string stream = out.str();
  if (stream.empty()) {
    Check(status == 1, "nothing was sent but the job did not fail", stream);
  } else {
    CheckStream(stream);
  }
  fclose(err);
  return 0;
}
