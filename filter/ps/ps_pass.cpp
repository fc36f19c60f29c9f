// The normal pass and the entry points of both passes.
#include "filter/ps/ps_pass.h"

#include <fcntl.h>
#include <unistd.h>

#include "filter/job/filter_job.h"
#include "filter/job/write_helpers.h"
#include "filter/ps/ps_engine.h"
#include "filter/ps/ps_lines.h"

namespace kq {
namespace {

constexpr char kCtrlD = 0x04;

// The document: the file named by argument 6, else standard input.
int OpenDocument(FilterJob& job) {
  const char* path = job.documentPath();
  if (path == nullptr) return STDIN_FILENO;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return fd;
}

void CloseDocument(int fd) {
  if (fd != STDIN_FILENO) close(fd);
}

}  // namespace

int RunNormalPass(FilterJob& job, int fd, const PsPassConfig& config) {
  LineReader reader(fd, ByteSink::Helpers(job, job.out), config.readBlock);
  PsPassState state(job, reader);
  PsLine line;
  while (reader.Next(line)) {
    // An unterminated last line is written as it is.
    if (!line.terminated || !MayBeRecognised(line.data, line.length)) continue;
    if (!HandleDocumentLine(job, config, reader, line, job.out, state)) return 0;
  }
  reader.FlushThrough();
  KQfputc(job, kCtrlD, job.out);
  return reader.readError() ? -1 : 0;
}

int OutputPSStream(FilterJob& job) {
  const int fd = OpenDocument(job);
  if (fd < 0) return -1;
  const int result = RunNormalPass(job, fd);
  CloseDocument(fd);
  return result;
}

int OutputPSStreamtoFileandInsertPJLforFeaturePDE(FilterJob& job) {
  const int fd = OpenDocument(job);
  if (fd < 0) return -1;
  const int result = RunDecompositionPass(job, fd);
  CloseDocument(fd);
  return result;
}

}  // namespace kq
