/*
 * Every write passes here. Bytes go first to the job copy, then to the target stream. The first
 * failure of output.out is stored in printerError. From then on, writes and flushes to the printer
 * stream return false at once, and the job copy no longer receives their bytes. Failures of other
 * streams are not recorded.
 */
#include "filter/output/write_helpers.h"

#include <cerrno>
#include <cstring>

namespace kq {
namespace {

// Writes to the job copy; the write that cuts the copy short logs why.
void WriteJobCopy(Output& output, const void* buffer, size_t bytes) {
  if (output.jobCopy.get() == nullptr) return;
  if (output.jobCopy.Write(buffer, bytes)) return;
  fprintf(output.err, "WARNING: The job copy %s is incomplete: %s\n", output.jobCopy.path().c_str(),
          strerror(output.jobCopy.error()));
}

}  // namespace

// Only the printer stream is recorded, and only its first error; later errors keep the first one.
void NoteWriteFailure(Output& output, FILE* stream, int error) {
  if (stream != output.out || output.printerError != 0) return;
  output.printerError = error != 0 ? error : EIO;
}

bool KQfwrite(Output& output, const void* buffer, size_t size, size_t count, FILE* stream) {
  if (buffer == nullptr || size == 0 || count == 0) return true;
  if (stream == output.out && output.printerError != 0) return false;
  WriteJobCopy(output, buffer, size * count);
  // A null stream means the copy alone was the target.
  if (stream == nullptr) return true;
  errno = 0;
  // fwrite returns whole items written, so it is compared with count, not with bytes.
  if (fwrite(buffer, size, count, stream) == count) return true;
  NoteWriteFailure(output, stream, errno);
  return false;
}

bool KQfputs(Output& output, const char* text, FILE* stream) {
  if (text == nullptr) return true;
  return KQfwrite(output, text, 1, strlen(text), stream);
}

bool KQfputc(Output& output, int character, FILE* stream) {
  const unsigned char c = static_cast<unsigned char>(character);
  return KQfwrite(output, &c, 1, 1, stream);
}

bool KQfprintf(Output& output, FILE* stream, const char* text) { return KQfputs(output, text, stream); }

bool FlushStream(Output& output, FILE* stream) {
  if (stream == nullptr) return true;
  // A printer stream that already failed is not flushed again.
  if (stream == output.out && output.printerError != 0) return false;
  errno = 0;
  if (fflush(stream) == 0 && !ferror(stream)) return true;
  NoteWriteFailure(output, stream, errno);
  return false;
}

void ReportPrinterStreamFailure(const Output& output) {
  fprintf(output.err, "ERROR: Unable to write the print data: %s\n", strerror(output.printerError));
}

}  // namespace kq
