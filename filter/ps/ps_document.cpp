// Events, page accounting and cancellation for the lines of the document,
// shared by the normal and the decomposition pass.
#include "filter/record/filter_job.h"
#include "filter/output/signals.h"
#include "filter/ps/ps_engine.h"
#include "filter/ps/ps_lines.h"

namespace kq {

namespace {

// Follows the embedded-document frames. True when the line is one.
bool NoteEmbedding(PsPassState& state, std::string_view text) {
  if (!text.starts_with('%')) return false;
  if (text.starts_with(kBeginDocument)) {
    ++state.embedded;
    return true;
  }
  if (text.starts_with(kEndDocument)) {
    if (state.embedded > 0) --state.embedded;
    return true;
  }
  return false;
}

// Raises an event before or after the current line. The document is
// written up to that place first when a handler may insert there.
void Raise(FilterJob& job, const PsPassConfig& config, LineReader& reader, int event, EventPlacement placement,
           int page, FILE* eventStream) {
  if (config.mayInsert(job, event)) {
    if (placement == EventPlacement::BeforeLine) {
      reader.FlushBefore();
    } else {
      reader.FlushThrough();
    }
  }
  config.event(job, event, page, eventStream);
}

}  // namespace

bool HandleDocumentLine(FilterJob& job, const PsPassConfig& config, LineReader& reader, const PsLine& line,
                        FILE* eventStream, PsPassState& state) {
  if (NoteEmbedding(state, line.text())) return true;
  const PsRecognisedLine* row = RecognisePsLine(line.data, line.length);
  const bool own = state.embedded == 0;
  if (state.inProlog && own && (row == nullptr || row->kind != PsLineKind::EndProlog)) {
    config.prologLine(job, line.text());
  }
  if (row == nullptr) return true;
  switch (row->kind) {
    case PsLineKind::Ep:
    case PsLineKind::Endp:
      ++state.page;
      if (own) Raise(job, config, reader, row->event, row->placement, state.page, eventStream);
      if (CancelJob) {
        reader.FlushBefore();
        return false;
      }
      if (row->kind == PsLineKind::Ep && !state.prepared.prepared()) state.pageLog.OutputPageLogCommand(state.page);
      return true;
    case PsLineKind::Showpage:
      if (CancelJob) {
        reader.FlushBefore();
        return false;
      }
      return true;
    case PsLineKind::EndProlog:
      if (!own) return true;
      state.inProlog = false;
      if (!state.prologEndSeen) {
        Raise(job, config, reader, row->event, row->placement, state.page, eventStream);
        state.prologEndSeen = true;
      }
      return true;
    default:
      break;
  }
  if (!own) return true;
  if (row->kind == PsLineKind::BeginProlog) state.inProlog = true;
  Raise(job, config, reader, row->event, row->placement, state.page, eventStream);
  return true;
}

}  // namespace kq
