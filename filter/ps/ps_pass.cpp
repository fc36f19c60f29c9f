#include "filter/ps/ps_pass.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "filter/job/filter_job.h"
#include "filter/job/write_helpers.h"
#include "filter/pjl/base_tables.h"

namespace kq {
namespace {

constexpr char kCtrlD = 0x04;

int OpenDocument(FilterJob& job) {
  const char* path = job.documentPath();
  if (path == nullptr) return STDIN_FILENO;
  return open(path, O_RDONLY | O_CLOEXEC);
}

// Copies the document unchanged and ends it with one Ctrl-D.
int CopyThrough(FilterJob& job) {
  const int fd = OpenDocument(job);
  if (fd < 0) return -1;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    KQfwrite(job, buffer.data(), 1, static_cast<size_t>(n), job.out);
  }
  if (fd != STDIN_FILENO) close(fd);
  KQfputc(job, kCtrlD, job.out);
  return 0;
}

}  // namespace

int OutputPSStream(FilterJob& job) { return CopyThrough(job); }

int OutputPSStreamtoFileandInsertPJLforFeaturePDE(FilterJob& job) {
  OutputXPJLCommandFromArray(job, prtFmtTableEnterPS, 1);
  return CopyThrough(job);
}

}  // namespace kq
