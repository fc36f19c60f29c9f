/*
 * Tees each write: the job copy, when open, gets the bytes before the target stream. A null stream
 * writes to the copy only. Null or empty buffers write nothing.
 */
#include "filter/job/write_helpers.h"

#include <cstring>

#include "filter/job/filter_job.h"

namespace kq {

void KQfwrite(FilterJob& job, const void* buffer, size_t size, size_t count, FILE* stream) {
  if (buffer == nullptr || size == 0 || count == 0) return;
  if (job.gJobFilefp != nullptr) fwrite(buffer, size, count, job.gJobFilefp);
  if (stream != nullptr) fwrite(buffer, size, count, stream);
}

void KQfputs(FilterJob& job, const char* text, FILE* stream) {
  if (text == nullptr) return;
  KQfwrite(job, text, 1, strlen(text), stream);
}

// Only the low byte is written: 0x141 writes 0x41.
void KQfputc(FilterJob& job, int character, FILE* stream) {
  const unsigned char c = static_cast<unsigned char>(character);
  KQfwrite(job, &c, 1, 1, stream);
}

void KQfprintf(FilterJob& job, FILE* stream, const char* text) {
  KQfputs(job, text, stream);
}

}  // namespace kq
