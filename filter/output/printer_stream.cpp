#include "filter/output/printer_stream.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace kq {
namespace {

// Four read blocks of the document pass: the default ceiling an
// unprivileged process may ask for.
constexpr int kPipeSize = 1024 * 1024;

char gPrinterStreamBuffer[256 * 1024];

}  // namespace

void PreparePrinterStream(FILE* stream) {
  setvbuf(stream, gPrinterStreamBuffer, _IOFBF, sizeof gPrinterStreamBuffer);
  const int fd = fileno(stream);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
  if (fcntl(fd, F_GETPIPE_SZ) < kPipeSize) (void)fcntl(fd, F_SETPIPE_SZ, kPipeSize);
}

}  // namespace kq
