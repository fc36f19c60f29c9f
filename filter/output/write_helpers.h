// Every byte the filter writes to the printer stream goes through these
// helpers, so the job copy (when one is open) receives the same bytes first.
// Write errors are detected once per call (the stdio result), not per byte:
// a failed printer stream is remembered in the output record and takes no
// more bytes; a job copy cut short is closed with one WARNING line.
#pragma once
#include <cstddef>
#include <cstdio>

#include "filter/output/output.h"

namespace kq {

// Returns false when the bytes could not be handed to `stream`.
bool KQfwrite(Output& output, const void* buffer, size_t size, size_t count, FILE* stream);
bool KQfputs(Output& output, const char* text, FILE* stream);
bool KQfputc(Output& output, int character, FILE* stream);
// Writes `text` as it is (never used as a format).
bool KQfprintf(Output& output, FILE* stream, const char* text);

// Flushes `stream`; a failure of the printer stream is remembered like a
// failed write. Returns false on failure.
bool FlushStream(Output& output, FILE* stream);

// Notes that a write to `stream` failed with `error` (errno; 0 stands for
// EIO). Only the printer stream is remembered.
void NoteWriteFailure(Output& output, FILE* stream, int error);

// True once a write to the printer stream failed.
inline bool PrinterStreamFailed(const Output& output) { return output.printerError != 0; }

// Writes the ERROR line of a failed printer stream to the log.
void ReportPrinterStreamFailure(const Output& output);

}  // namespace kq
