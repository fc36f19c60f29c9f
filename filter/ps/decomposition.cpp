// The decomposition-mode pass: the document goes to a temporary file while
// the PJL lines it calls for (feature comments, device-setting lines) go to
// the printer stream; then the language switch and the document follow.
#include <cups/cups.h>
#include <unistd.h>

#include <memory>

#include "filter/record/filter_job.h"
#include "filter/output/signals.h"
#include "filter/output/write_helpers.h"
#include "filter/pjl/frame_tables.h"
#include "filter/ps/device_settings.h"
#include "filter/ps/feature_comment.h"
#include "filter/ps/ps_engine.h"
#include "filter/ps/ps_pass.h"
#include "filter/ps/ps_lines.h"

namespace kq {
namespace {

constexpr char kCtrlD = 0x04;
constexpr size_t kTempBufferSize = 256 * 1024;

// The temporary file of the pass, made by cupsTempFd in the print system's
// temporary directory. Its name is removed at once: the open descriptor
// keeps the data until it is closed, so no path (cancellation, a failure, a
// killed process) leaves a file behind.
class DecompositionTempFile {
 public:
  DecompositionTempFile() = default;
  DecompositionTempFile(const DecompositionTempFile&) = delete;
  DecompositionTempFile& operator=(const DecompositionTempFile&) = delete;
  ~DecompositionTempFile() {
    if (stream_ != nullptr) {
      fclose(stream_);
    } else if (fd_ >= 0) {
      close(fd_);
    }
  }

  // Creates the file and opens it for buffered writing. False on failure.
  bool Create() {
    fd_ = cupsTempFd(PPDPJLOutFilePath, sizeof PPDPJLOutFilePath);
    if (fd_ < 0) return false;
    unlink(PPDPJLOutFilePath);
    stream_ = fdopen(fd_, "w+b");
    if (stream_ == nullptr) return false;
    buffer_ = std::make_unique_for_overwrite<char[]>(kTempBufferSize);
    setvbuf(stream_, buffer_.get(), _IOFBF, kTempBufferSize);
    return true;
  }

  // Ends the writing and rewinds the open descriptor for the copy back.
  // False when some byte could not be written (a full disk): the copy would
  // be a truncated document.
  bool FinishWriting() {
    if (fflush(stream_) != 0 || ferror(stream_)) return false;
    return lseek(fd_, 0, SEEK_SET) == 0;
  }

  FILE* stream() const { return stream_; }
  int fd() const { return fd_; }

 private:
  char PPDPJLOutFilePath[256] = {};
  int fd_ = -1;
  FILE* stream_ = nullptr;
  std::unique_ptr<char[]> buffer_;
};

// Copies the temporary file to the printer stream as it is. After a line
// "ep", "endp" or "showpage" the copy stops when the job is cancelled.
void CopyBack(FilterJob& job, int fd, size_t readBlock) {
  LineReader reader(fd, ByteSink::Direct(job.output.out), readBlock);
  // Lines matter only once the job is cancelled: until then whole blocks go
  // through unscanned.
  reader.SkipWhileClear(CancelJob);
  PsLine line;
  while (reader.Next(line)) {
    if (!line.terminated) continue;
    const PsRecognisedLine* row = RecognisePsLine(line.data, line.length);
    if (row == nullptr) continue;
    if (row->kind == PsLineKind::Ep || row->kind == PsLineKind::Endp || row->kind == PsLineKind::Showpage) {
      reader.FlushThrough();
      return;
    }
  }
  reader.FlushThrough();
}

}  // namespace

PsPassOutcome RunDecompositionPass(FilterJob& job, int fd, const PsPassConfig& config) {
  DecompositionTempFile temp;
  if (!temp.Create()) {
    fputs("ERROR: Unable to create the temporary file of the print document\n", job.output.err);
    return PsPassOutcome::TempFileError;
  }
  FILE* document = temp.stream();

  LineReader reader(fd, ByteSink::Helpers(job.output, document), config.readBlock);
  PsPassState state(job, reader);
  DeviceMarkerScan markers;
  FeatureComment feature;
  PsLine line;
  while (reader.Next(line)) {
    if (line.length >= kBeginFeature.size() && line.data[0] == '%' && IsFeatureComment(line.text())) {
      if (ParseFeatureComment(line.text(), feature)) {
        reader.FlushBefore();
        config.feature(job, feature.keyword, feature.choice);
      }
    } else if (markers.MayHold(reader, line) && IsDeviceSettingLine(line.text())) {
      reader.FlushBefore();
      OutputDeviceSettingAttributes(job, line.text());
    }
    NotePreparedPages(state, line);
    if (!MayBeRecognised(line.data, line.length)) continue;
    // Cancelled: nothing of the document reaches the printer.
    if (!HandleDocumentLine(job, config, reader, line, document, state)) return PsPassOutcome::Ok;
  }
  reader.FlushThrough();
  state.prepared.End(state.pageLog);
  state.pageLog.Flush();
  if (reader.sawInput() && reader.lastByte() != kCtrlD) KQfputc(job.output, kCtrlD, document);
  if (!temp.FinishWriting()) {
    fputs("ERROR: Unable to write the temporary file of the print document\n", job.output.err);
    return PsPassOutcome::TempFileError;
  }

  OutputXPJLCommandFromArray(job.output, prtFmtTableEnterPS, 1);
  // The copy back bypasses the write helpers: everything before it must be
  // out of the helpers' path first.
  fflush(job.output.out);
  CopyBack(job, temp.fd(), config.readBlock);
  return reader.readError() ? PsPassOutcome::DocumentError : PsPassOutcome::Ok;
}

}  // namespace kq
