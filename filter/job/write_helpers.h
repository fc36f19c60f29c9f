// Every byte the filter writes to the printer stream goes through these
// helpers, so the job copy (when one is open) receives the same bytes first.
#pragma once
#include <cstddef>
#include <cstdio>

namespace kq {

struct FilterJob;

void KQfwrite(FilterJob& job, const void* buffer, size_t size, size_t count, FILE* stream);
void KQfputs(FilterJob& job, const char* text, FILE* stream);
void KQfputc(FilterJob& job, int character, FILE* stream);
// Writes `text` as it is (never used as a format).
void KQfprintf(FilterJob& job, FILE* stream, const char* text);

}  // namespace kq
