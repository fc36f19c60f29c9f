// libFuzzer target: arbitrary documents through both PostScript passes, with
// a fixed PPD and options. The first input byte picks variants (bit 0: the
// job is cancelled from the start; bits 1-2: the read size, small ones so
// that lines cross reads); the rest is the document.
//
// Checked on every input, besides the sanitizers, where "the document" is
// the input with every universal exit sequence dropped (the plain rule:
// append byte by byte, drop the sequence whenever the kept bytes end with it):
// - normal pass: the printer stream is the document and one Ctrl-D, or,
//   when cancelled, a prefix of that;
// - decomposition pass: before the language switch only well-formed
//   attribute lines; after it the document and a Ctrl-D unless the document
//   is empty or ends with one; when cancelled, either that or no switch;
// - the passes with the production event and feature handlers do not fail.
// The dictionary (ps_pass_fuzz.dict) holds the sequence and its pieces, so
// inputs that hold one, whole or cut by a read, are common.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "filter/record/filter_job.h"
#include "filter/output/signals.h"
#include "filter/ps/ps_engine.h"
#include "tests/support/mem_stream.h"
#include "tests/support/plain_exit_rule.h"

namespace {

const std::string kEnter = "@PJL ENTER LANGUAGE=POSTSCRIPT\n";

void NoEvent(kq::FilterJob&, int, int, FILE*) {}
void NoFeature(kq::FilterJob&, const char*, const char*) {}

void Check(bool ok, const char* what) {
  if (ok) return;
  fprintf(stderr, "ps_pass_fuzz: %s\n", what);
  abort();
}

// A line written before the language switch in decomposition mode.
bool IsAttributeLine(std::string_view line) {
  constexpr std::string_view kHead = "@PJL SET JOBATTR=\"@";
  if (!line.starts_with(kHead)) return false;
  line.remove_prefix(kHead.size());
  if (line.size() < 4 + 1 + 1 + 2) return false;
  for (size_t i = 0; i < 4; ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x21 || b > 0x7E || b == '"') return false;
  }
  if (line[4] != '=') return false;
  line.remove_prefix(5);
  const size_t digits = line.size() - 2;
  if (digits < 1 || digits > 2 || line.substr(digits) != "\"\n") return false;
  for (size_t i = 0; i < digits; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
  }
  return true;
}

bool OnlyAttributeLines(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    if (!IsAttributeLine(text.substr(0, end + 1))) return false;
    text.remove_prefix(end + 1);
  }
  return true;
}

struct Job {
  kq::FilterJob job;
  kq::test::MemStream out;
  FILE* err = fopen("/dev/null", "w");
  Job() {
    job.args = {"kq-queue", "42", "fuzz", "Fuzz document", "1", "sides=two-sided-long-edge"};
    job.ppd.SetPath(std::string(KQ_SOURCE_DIR) + "/tests/fixtures/ppd/ps_pass_decomposition.ppd");
    job.options.Parse(job.args[5]);
    job.output.out = out.fp();
    job.output.err = err;
  }
  ~Job() { fclose(err); }
};

}  // namespace

namespace {
char gTempDir[] = "/tmp/kq-fuzz.XXXXXX";
}  // namespace

// The decomposition pass's temporary files go to a private directory, removed
// at exit (the files themselves never outlive a pass).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (mkdtemp(gTempDir) == nullptr) abort();
  setenv("TMPDIR", gTempDir, 1);
  atexit([] { rmdir(gTempDir); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool cancelled = (data[0] & 1) != 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string document = kq::test::DropUniversalExitsPlainly(input);
  const std::string whole = document + '\x04';
  constexpr size_t kBlocks[] = {97, 509, 4096, kq::kPsReadBlock};
  const size_t block = kBlocks[(data[0] >> 1) & 3];
  const kq::PsPassConfig quiet{NoEvent, NoFeature, block};
  kq::PsPassConfig production;
  production.readBlock = block;

  {
    Job j;
    kq::CancelJob = cancelled ? 1 : 0;
    const int fd = kq::test::DocumentFd(input);
    kq::RunNormalPass(j.job, fd, quiet);
    close(fd);
    const std::string out = j.out.str();
    if (cancelled) {
      Check(whole.compare(0, out.size(), out) == 0, "cancelled normal pass is not a prefix of the document");
    } else {
      Check(out == whole, "normal pass changed the document");
    }
  }
  {
    Job j;
    kq::CancelJob = cancelled ? 1 : 0;
    const int fd = kq::test::DocumentFd(input);
    kq::RunDecompositionPass(j.job, fd, quiet);
    close(fd);
    const std::string out = j.out.str();
    const size_t enter = out.find(kEnter);
    if (enter == std::string::npos) {
      Check(cancelled, "decomposition pass wrote no language switch");
      Check(OnlyAttributeLines(out), "decomposition pass wrote something other than attribute lines");
    } else {
      Check(OnlyAttributeLines(std::string_view(out).substr(0, enter)), "malformed line before the switch");
      const bool ctrlD = !document.empty() && document.back() != '\x04';
      Check(out.substr(enter + kEnter.size()) == document + (ctrlD ? "\x04" : ""),
            "decomposition pass changed the document");
    }
  }
  for (bool decomposition : {false, true}) {
    Job j;
    kq::CancelJob = cancelled ? 1 : 0;
    const int fd = kq::test::DocumentFd(input);
    if (decomposition) {
      kq::RunDecompositionPass(j.job, fd, production);
    } else {
      kq::RunNormalPass(j.job, fd, production);
    }
    close(fd);
  }
  kq::CancelJob = 0;
  return 0;
}
