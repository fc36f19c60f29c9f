// Every byte the filter writes to the printer stream goes through these
// helpers, so the job copy (when one is open) receives the same bytes first.
#pragma once
#include <cstddef>
#include <cstdio>

#include "filter/output/output.h"

namespace kq {

void KQfwrite(Output& output, const void* buffer, size_t size, size_t count, FILE* stream);
void KQfputs(Output& output, const char* text, FILE* stream);
void KQfputc(Output& output, int character, FILE* stream);
// Writes `text` as it is (never used as a format).
void KQfprintf(Output& output, FILE* stream, const char* text);

}  // namespace kq
