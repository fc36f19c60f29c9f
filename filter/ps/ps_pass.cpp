// The normal pass and the entry points of both passes.
#include "filter/ps/ps_pass.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/system/regular_file.h"
#include "filter/record/filter_job.h"
#include "filter/output/signals.h"
#include "filter/output/write_helpers.h"
#include "filter/ps/ps_engine.h"
#include "filter/ps/ps_lines.h"
#include "filter/ps/universal_exit.h"

namespace kq {
namespace {

constexpr char kCtrlD = 0x04;

// The document: the file named by argument 6, else standard input. Only a
// regular file is read: a FIFO without a writer would block the open, a
// device could feed endless input. -1 when it cannot be opened, -2 (with
// the ERROR line written) when the path names something else.
int OpenDocument(FilterJob& job) {
  const char* path = job.documentPath();
  if (path == nullptr) return STDIN_FILENO;
  const int fd = OpenRegularFile(path);
  if (fd >= 0) {
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  } else if (errno == EINVAL) {
    fputs("ERROR: The print document is not a regular file\n", job.output.err);
    return -2;
  }
  return fd;
}

void CloseDocument(int fd) {
  if (fd != STDIN_FILENO) close(fd);
}

}  // namespace

void ConfigureDocumentReader(LineReader& reader, const PsPassConfig& config) {
  reader.SetPrefetched(config.head);
  reader.SetStopFlag(&CancelJob);
  reader.SetDropUniversalExits(true);
}

namespace {

// Copies the document to the printer stream. Returns false when the job was
// cancelled at a page end (the line is not written).
bool CopyDocumentLines(FilterJob& job, const PsPassConfig& config, LineReader& reader, PsPassState& state) {
  PsLine line;
  while (reader.Next(line, SkipWhile(state, kPsLineSkip))) {
    // An unterminated last line is written as it is.
    if (!line.terminated) continue;
    NotePreparedPages(state, line);
    if (!MayMatter(state, line)) continue;
    if (!HandleDocumentLine(job, config, reader, line, job.output.out, state)) return false;
  }
  return true;
}

}  // namespace

PsPassOutcome RunNormalPass(FilterJob& job, int fd, const PsPassConfig& config) {
  LineReader reader(fd, ByteSink::Helpers(job.output, job.output.out), config.readBlock);
  ConfigureDocumentReader(reader, config);
  PsPassState state(job, reader);
  const bool ended = CopyDocumentLines(job, config, reader, state);
  ReportDroppedUniversalExits(job.output, reader.droppedExits());
  // Cancelled (at a page end, or at the end of a read block): no Ctrl-D.
  if (ended && !reader.stopped()) {
    reader.FlushThrough();
    state.prepared.End(state.pageLog);
    KQfputc(job.output, kCtrlD, job.output.out);
  }
  if (reader.writeFailed() || PrinterStreamFailed(job.output)) return PsPassOutcome::WriteError;
  return reader.readError() ? PsPassOutcome::DocumentError : PsPassOutcome::Ok;
}

namespace {

using PassOverDescriptor = PsPassOutcome (*)(FilterJob&, int, const PsPassConfig&);

// Opens the document, runs one pass over it and closes it again.
PsPassOutcome RunOverDocument(FilterJob& job, PassOverDescriptor pass) {
  const int fd = OpenDocument(job);
  if (fd < 0) return fd == -2 ? PsPassOutcome::NotAFile : PsPassOutcome::DocumentError;
  PsPassConfig config;
  // Standard input: the pass starts with the bytes read ahead of the header.
  if (fd == STDIN_FILENO) config.head = job.documentHead;
  const PsPassOutcome outcome = pass(job, fd, config);
  CloseDocument(fd);
  return outcome;
}

}  // namespace

PsPassOutcome OutputPSStream(FilterJob& job) { return RunOverDocument(job, RunNormalPass); }

PsPassOutcome OutputPSStreamtoFileandInsertPJLforFeaturePDE(FilterJob& job) {
  return RunOverDocument(job, RunDecompositionPass);
}

PsPassOutcome RunDocumentPass(FilterJob& job) {
  return job.ppd.AttrIs("QZPSDecompMode", "1") ? OutputPSStreamtoFileandInsertPJLforFeaturePDE(job)
                                               : OutputPSStream(job);
}

}  // namespace kq
