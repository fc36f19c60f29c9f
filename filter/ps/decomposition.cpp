// The decomposition-mode pass: the document goes to a temporary file while
// the PJL lines it calls for (feature comments, device-setting lines) go to
// the printer stream; then the language switch and the document follow.
#include <unistd.h>

#include <cerrno>

#include "filter/record/filter_job.h"
#include "filter/output/signals.h"
#include "filter/output/write_helpers.h"
#include "filter/pjl/frame_tables.h"
#include "filter/ps/device_settings.h"
#include "filter/ps/feature_comment.h"
#include "filter/ps/file_copy.h"
#include "filter/ps/page_ends.h"
#include "filter/ps/ps_engine.h"
#include "filter/ps/ps_pass.h"
#include "filter/ps/ps_lines.h"
#include "filter/ps/temp_file.h"
#include "filter/ps/universal_exit.h"

namespace kq {
namespace {

constexpr char kCtrlD = 0x04;
constexpr size_t kTempBufferSize = 256 * 1024;

// Where the current line begins in the parked document: what the stream took
// so far (its own count, no system call) and the bytes before the line that
// the reader holds still. -1 when unknown.
int64_t LineStartOffset(const LineReader& reader, const PassTempFile& document) {
  const off_t written = document.Position();
  return written < 0 ? -1 : static_cast<int64_t>(written) + static_cast<int64_t>(reader.unwrittenBeforeLine());
}

// Notes where a page-end line ends in the parked document.
void NotePageEnd(const LineReader& reader, const PsLine& line, const PassTempFile& document, PageEnds& ends) {
  const PsRecognisedLine* row = RecognisePsLine(line.data, line.length);
  if (row == nullptr || !IsPageEndKind(row->kind)) return;
  const int64_t start = LineStartOffset(reader, document);
  if (start < 0) return;
  ends.Add(static_cast<uint64_t>(start) + line.length + (line.terminated ? 1 : 0), row->kind);
}

// Where the pages of a prepared document end: at the start of the line that
// closes them (or at the end of the document).
struct PreparedPageEnds {
  const LineReader* reader;
  const PassTempFile* document;
  PageEnds* ends;
};

void NotePreparedPageEnd(void* context) {
  auto* c = static_cast<PreparedPageEnds*>(context);
  const int64_t start = LineStartOffset(*c->reader, *c->document);
  if (start >= 0) c->ends->Add(static_cast<uint64_t>(start), kPreparedPageEnd);
}

}  // namespace

// Copies the parked document to the printer stream block by block (in the
// kernel where the stream allows it), logging each page whose end has been
// copied. A cancellation found before a block ends the copy at the first
// page end in that block, or else at its end.
PsPassOutcome CopyParkedDocument(FilterJob& job, int fd, PageEnds& ends, const PreparedPages& prepared,
                                 size_t readBlock) {
  const uint64_t block = readBlock == 0 ? 1 : readBlock;
  FileCopy copy(fd, job.output.out, static_cast<size_t>(block));
  PageLog log(job);
  PageEnd next;
  bool haveNext = ends.Next(next);
  uint64_t copied = 0;
  int page = 0;
  int preparedPage = 0;
  for (;;) {
    log.Flush();
    const bool stop = CancelJob != 0;
    uint64_t want = block;
    if (stop && haveNext && next.offset < copied + want) want = next.offset > copied ? next.offset - copied : 0;
    // A page is logged once the printer took it.
    const ssize_t n = copy.Move(static_cast<size_t>(want), &CancelJob);
    if (n < 0 && copy.readFailed()) {
      fputs("ERROR: Unable to read the temporary file of the print document\n", job.output.err);
      return PsPassOutcome::TempFileError;
    }
    if (n < 0) {
      NoteWriteFailure(job.output, job.output.out, errno);
      return PsPassOutcome::WriteError;
    }
    copied += static_cast<uint64_t>(n);
    for (; haveNext && next.offset <= copied; haveNext = ends.Next(next)) {
      if (next.kind == kPreparedPageEnd) {
        log.OutputPageLogCommand(++preparedPage, prepared.copies());
        continue;
      }
      if (next.kind == PsLineKind::Showpage) continue;
      ++page;
      if (next.kind == PsLineKind::Ep && !prepared.prepared()) log.OutputPageLogCommand(page);
    }
    // The end of the document, or a cancellation.
    if (stop || static_cast<uint64_t>(n) < want) return PsPassOutcome::Ok;
  }
}

PsPassOutcome RunDecompositionPass(FilterJob& job, int fd, const PsPassConfig& config) {
  PassTempFile temp;
  PageEnds ends;
  if (!temp.Create(kTempBufferSize) || !ends.Create()) {
    fputs("ERROR: Unable to create the temporary file of the print document\n", job.output.err);
    return PsPassOutcome::TempFileError;
  }
  FILE* document = temp.stream();

  LineReader reader(fd, ByteSink::Helpers(job.output, document), config.readBlock);
  ConfigureDocumentReader(reader, config);
  // Pages are logged as they are copied to the printer, not while parked.
  PsPassState state(job, reader, false);
  PreparedPageEnds preparedEnds{&reader, &temp, &ends};
  state.prepared.SetPageEndSink(NotePreparedPageEnd, &preparedEnds);
  DeviceMarkerScan markers;
  // Lines that may be device-setting lines are looked at whatever they
  // begin with.
  const LineSkip skip{kPsLineFirstBytes, DeviceMarkerScan::SkipLimit, &markers};
  FeatureComment feature;
  PsLine line;
  bool cancelled = false;
  while (!cancelled && reader.Next(line, SkipWhile(state, skip))) {
    if (line.length >= kBeginFeature.size() && line.data[0] == '%' && IsFeatureComment(line.text())) {
      if (ParseFeatureComment(line.text(), feature)) {
        reader.FlushBefore();
        config.feature(job, feature.keyword, feature.choice);
        if (PrinterStreamFailed(job.output)) break;
      }
    } else if (markers.MayHold(reader, line) && IsDeviceSettingLine(line.text())) {
      reader.FlushBefore();
      OutputDeviceSettingAttributes(job, line.text());
      if (PrinterStreamFailed(job.output)) break;
    }
    NotePreparedPages(state, line);
    if (!MayMatter(state, line)) continue;
    // Cancelled: nothing of the document reaches the printer.
    cancelled = !HandleDocumentLine(job, config, reader, line, document, state);
    if (!cancelled) NotePageEnd(reader, line, temp, ends);
  }
  ReportDroppedUniversalExits(job.output, reader.droppedExits());
  if (PrinterStreamFailed(job.output)) return PsPassOutcome::WriteError;
  if (reader.writeFailed()) {
    fputs("ERROR: Unable to write the temporary file of the print document\n", job.output.err);
    return PsPassOutcome::TempFileError;
  }
  if (cancelled || reader.stopped()) return PsPassOutcome::Ok;
  reader.FlushThrough();
  state.prepared.End(state.pageLog);
  if (reader.sawInput() && reader.lastByte() != kCtrlD) KQfputc(job.output, kCtrlD, document);
  if (!temp.FinishWriting() || !ends.FinishWriting()) {
    fputs("ERROR: Unable to write the temporary file of the print document\n", job.output.err);
    return PsPassOutcome::TempFileError;
  }

  OutputXPJLCommandFromArray(job.output, prtFmtTableEnterPS, 1);
  // The copy back bypasses the write helpers: everything before it must be
  // out of the helpers' path first.
  if (!FlushStream(job.output, job.output.out)) return PsPassOutcome::WriteError;
  const PsPassOutcome copied = CopyParkedDocument(job, temp.fd(), ends, state.prepared, config.readBlock);
  if (copied != PsPassOutcome::Ok) return copied;
  return reader.readError() ? PsPassOutcome::DocumentError : PsPassOutcome::Ok;
}

}  // namespace kq
