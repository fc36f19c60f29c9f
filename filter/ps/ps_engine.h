// The passes over an open descriptor, with the calls they make outward (and
// their read size) as a small table, so tests and the fuzz target can run
// them in-process and watch the events. Production code uses the defaults.
#pragma once
#include <cstdio>
#include <string_view>

#include "filter/features/device.h"
#include "filter/features/hooks.h"
#include "filter/ps/line_reader.h"
#include "filter/ps/page_ends.h"
#include "filter/ps/page_log.h"
#include "filter/ps/ps_pass.h"
#include "filter/ps/prepared_pages.h"
#include "filter/ps/ps_lines.h"

namespace kq {

struct FilterJob;

using FeatureCommentHandler = void (*)(FilterJob&, const char* keyword, const char* choice);

struct PsPassConfig {
  PsEventHandler event = OutputPSCommandFromFilter;
  FeatureCommentHandler feature = OutputPJLForFeature;
  size_t readBlock = kPsReadBlock;
  PsPrologLineHandler prologLine = NotePrologLineFromFilter;
  PsEventInterest mayInsert = PsEventMayInsert;
  // Bytes of the document already read from the descriptor (its head, read
  // before the header was written); the pass starts with them.
  std::string_view head = {};
};

// State of one pass: the page counter, whether "%%EndProlog" was seen,
// whether the document's own prolog is being read, how deep in embedded
// documents the pass is, the pages of a document prepared by CUPS, and the
// page accounting lines not yet written. The reader writes those before it
// waits for input. `logPages` false: the pass logs no pages.
struct PsPassState {
  PsPassState(FilterJob& job, LineReader& reader, bool logPages = true) : pageLog(job, logPages) {
    reader.SetBeforeRead(PageLog::FlushHook, &pageLog);
  }
  int page = 0;
  bool prologEndSeen = false;
  bool inProlog = false;
  int embedded = 0;
  PreparedPages prepared;
  PageLog pageLog;
};

// The lines a pass lets go by unseen while it needs no other (see
// SkipWhile): those that begin with none of the bytes of the lines it acts
// on.
inline constexpr LineSkip kPsLineSkip{kPsLineFirstBytes};

// The skip the pass may use at this point of the document: none while every
// line matters (the document's own prolog, the header comments).
inline const LineSkip* SkipWhile(const PsPassState& state, const LineSkip& skip) {
  return state.inProlog || state.prepared.WantsEveryLine() ? nullptr : &skip;
}

// Cheap first test, inlined into the passes' loops: false for a line that
// HandleDocumentLine would do nothing with.
inline bool MayMatter(const PsPassState& state, const PsLine& line) {
  return state.inProlog || MayBeStructure(line.data, line.length);
}

// Shows a whole line to the page accounting of prepared documents; inlined
// into the passes' loops, so most lines cost one compare.
inline void NotePreparedPages(PsPassState& state, const PsLine& line) {
  if (state.prepared.Wants(line)) state.prepared.Note(line.text(), state.pageLog, state.embedded > 0);
}

// Handles one line as the normal pass does: raises its event before or after
// the line (flushing the reader first so inserted PostScript lands in
// place), counts pages, logs them, and tests for cancellation at "ep",
// "endp" and "showpage". Inside an embedded document no event is raised (its
// page ends still count). Lines of the document's own prolog go to the
// prolog-line handler. Returns false when the job is cancelled: the bytes
// before the line are written, the line is not, and the pass must stop.
bool HandleDocumentLine(FilterJob& job, const PsPassConfig& config, LineReader& reader, const PsLine& line,
                        FILE* eventStream, PsPassState& state);

// Sets a document reader up as both passes use it: it starts with the bytes
// already read, stops when the job is cancelled and drops universal exit
// sequences.
void ConfigureDocumentReader(LineReader& reader, const PsPassConfig& config);

// The normal pass reading `fd`.
PsPassOutcome RunNormalPass(FilterJob& job, int fd, const PsPassConfig& config = {});
// The copy back of the decomposition pass: the parked document (`fd`, at
// its start) to the printer stream, with its page ends noted in `ends`.
// `prepared`: the page accounting of a document prepared by CUPS. Pages are
// logged as their ends are copied; a cancellation found after a
// read stops the copy at the first page end of the block read, else at its
// end.
PsPassOutcome CopyParkedDocument(FilterJob& job, int fd, PageEnds& ends, const PreparedPages& prepared,
                                 size_t readBlock = kPsReadBlock);

// The decomposition pass reading `fd`.
PsPassOutcome RunDecompositionPass(FilterJob& job, int fd, const PsPassConfig& config = {});

}  // namespace kq
