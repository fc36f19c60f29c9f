// The PostScript pass: copies the document to the printer stream, raising
// events at its structure comments and page procedures, counting pages and
// stopping at a page end or the end of a read block when the job is
// cancelled, at once when a write fails.
#pragma once

namespace kq {

struct FilterJob;

// How a pass ended.
enum class PsPassOutcome {
  Ok,
  DocumentError,  // the document cannot be opened or read
  NotAFile,       // the path names no regular file (the pass wrote its ERROR line)
  TempFileError,  // the temporary file failed (the pass wrote its own ERROR line)
  WriteError,     // a write to the printer stream failed; the pass stopped there
};

// Normal pass over the job's document.
PsPassOutcome OutputPSStream(FilterJob& job);
// Decomposition-mode pass (PPD attribute QZPSDecompMode "1") over the job's
// document.
PsPassOutcome OutputPSStreamtoFileandInsertPJLforFeaturePDE(FilterJob& job);
// Runs the pass the PPD asks for.
PsPassOutcome RunDocumentPass(FilterJob& job);

}  // namespace kq
