#include "filter/output/write_helpers.h"

#include <cstring>

namespace kq {

void KQfwrite(Output& output, const void* buffer, size_t size, size_t count, FILE* stream) {
  if (buffer == nullptr || size == 0 || count == 0) return;
  if (FILE* copy = output.jobCopy.get(); copy != nullptr) fwrite(buffer, size, count, copy);
  if (stream != nullptr) fwrite(buffer, size, count, stream);
}

void KQfputs(Output& output, const char* text, FILE* stream) {
  if (text == nullptr) return;
  KQfwrite(output, text, 1, strlen(text), stream);
}

void KQfputc(Output& output, int character, FILE* stream) {
  const unsigned char c = static_cast<unsigned char>(character);
  KQfwrite(output, &c, 1, 1, stream);
}

void KQfprintf(Output& output, FILE* stream, const char* text) {
  KQfputs(output, text, stream);
}

}  // namespace kq
