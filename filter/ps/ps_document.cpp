// Events, page accounting and cancellation for the lines of the document,
// shared by the normal and the decomposition pass.
#include <cstdio>
#include <string_view>

#include "filter/job/filter_job.h"
#include "filter/job/os_version.h"
#include "filter/job/signals.h"
#include "filter/ps/ps_engine.h"
#include "filter/ps/ps_lines.h"
#include "filter/ps/ps_pass.h"

namespace kq {
namespace {

// The copies argument as far as it can stand in one log line: the print
// system reads each stderr line as a message, so a control byte would start
// a line of its own.
std::string_view LogSafe(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b == 0x7F) return text.substr(0, i);
  }
  return text;
}

}  // namespace

void OutputPageLogCommand(FilterJob& job, int page) {
  if (job.SystemVersion() < kOsVersionPageAccounting) return;
  const std::string_view copies = LogSafe(job.copiesArg());
  fprintf(job.err, "PAGE:%d %.*s\n", page, static_cast<int>(copies.size()), copies.data());
}

bool HandleDocumentLine(FilterJob& job, const PsPassHooks& hooks, LineReader& reader, const PsLine& line,
                        FILE* eventStream, PsPassState& state) {
  const PsRecognisedLine* row = RecognisePsLine(line.data, line.length);
  if (row == nullptr) return true;
  switch (row->kind) {
    case PsLineKind::Ep:
    case PsLineKind::Endp:
      ++state.page;
      reader.FlushBefore();
      hooks.event(job, row->event, state.page, eventStream);
      if (CancelJob) return false;
      if (row->kind == PsLineKind::Ep) OutputPageLogCommand(job, state.page);
      return true;
    case PsLineKind::Showpage:
      if (CancelJob) {
        reader.FlushBefore();
        return false;
      }
      return true;
    case PsLineKind::EndProlog:
      if (!state.prologEndSeen) {
        reader.FlushBefore();
        hooks.event(job, row->event, state.page, eventStream);
        state.prologEndSeen = true;
      }
      return true;
    default:
      break;
  }
  if (row->placement == EventPlacement::BeforeLine) {
    reader.FlushBefore();
  } else {
    reader.FlushThrough();
  }
  hooks.event(job, row->event, state.page, eventStream);
  return true;
}

}  // namespace kq
