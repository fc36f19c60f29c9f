// The PostScript pass: copies the document to the printer stream, raising
// events at its structure comments and page procedures, counting pages and
// stopping at a page boundary when the job is cancelled.
#pragma once

namespace kq {

struct FilterJob;

// Normal pass. Returns 0, or -1 when the document cannot be read.
int OutputPSStream(FilterJob& job);
// Decomposition-mode pass (PPD attribute QZPSDecompMode "1"). Returns 0, or
// -1 when the document or the temporary file cannot be used.
int OutputPSStreamtoFileandInsertPJLforFeaturePDE(FilterJob& job);

}  // namespace kq
