// The PostScript pass: copies the document to the printer stream, raising
// events at its structure comments and page procedures, counting pages and
// stopping at a page boundary when the job is cancelled.
#pragma once

namespace kq {

struct FilterJob;

// Outcomes of a pass.
inline constexpr int kPsPassOk = 0;
inline constexpr int kPsPassDocumentError = -1;  // the document cannot be read
inline constexpr int kPsPassTempFileError = -2;  // the temporary file failed (reported by the pass)

// Normal pass. Returns kPsPassOk or kPsPassDocumentError.
int OutputPSStream(FilterJob& job);
// Decomposition-mode pass (PPD attribute QZPSDecompMode "1"). Returns one of
// the outcomes above.
int OutputPSStreamtoFileandInsertPJLforFeaturePDE(FilterJob& job);

}  // namespace kq
