// Decomposition mode: where the pages of the parked document end. The first
// pass notes the offset just after each "ep", "endp" and "showpage" line it
// writes to the temporary file; the copy back reads the notes in order to
// log each page as it reaches the printer and to stop at a page end when the
// job is cancelled. The notes are kept in a temporary file of their own, so
// memory does not grow with the number of pages.
#pragma once
#include <cstdint>

#include "filter/ps/ps_lines.h"
#include "filter/ps/temp_file.h"

namespace kq {

struct PageEnd {
  uint64_t offset = 0;  // bytes of the parked document up to the line's end
  PsLineKind kind = PsLineKind::Other;
};

class PageEnds {
 public:
  // Creates the file of notes. False on failure.
  bool Create();
  // Notes a page-end line ("ep", "endp" or "showpage") ending at `offset`.
  // Offsets must not decrease.
  void Add(uint64_t offset, PsLineKind kind);
  // Ends the writing and rewinds for reading. False when a note was lost.
  bool FinishWriting() { return file_.FinishWriting(); }
  // The next note, in the order written; false after the last.
  bool Next(PageEnd& end);

 private:
  PassTempFile file_;
};

// The kind noted where a page of a document prepared by CUPS ends.
inline constexpr PsLineKind kPreparedPageEnd = PsLineKind::Other;

// The kinds of line noted.
constexpr bool IsPageEndKind(PsLineKind kind) {
  return kind == PsLineKind::Ep || kind == PsLineKind::Endp || kind == PsLineKind::Showpage;
}

}  // namespace kq
