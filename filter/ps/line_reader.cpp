#include "filter/ps/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "filter/output/signals.h"
#include "filter/output/write_helpers.h"
#include "filter/ps/universal_exit.h"

namespace kq {

// Writes through the helpers when the sink belongs to a job, else directly.
bool ByteSink::Write(const char* data, size_t size) const {
  if (size == 0 || stream_ == nullptr) return true;
  if (output_ != nullptr) return KQfwrite(*output_, data, 1, size, stream_);
  return fwrite(data, 1, size, stream_) == size;
}

// The buffer holds one read block plus the part of a line carried over from
// the previous block (less than one piece) and the bytes before it kept back
// while they could still form a universal exit sequence (at most a piece).
LineReader::LineReader(int fd, ByteSink sink, size_t block)
    : fd_(fd), sink_(sink), block_(block == 0 ? 1 : block), buffer_(new char[block_ + 2 * kPsLinePiece]) {
  end_ = pending_ = current_ = next_ = buffer_.get();
}

// First CR or LF at or after `from`, or end_ when there is none in the
// buffer. Each byte's search is cached, so a byte that is rare (usually CR)
// costs one scan per buffer and not one per line.
const char* LineReader::NextTerminator(const char* from) {
  const size_t left = static_cast<size_t>(end_ - from);
  if (nextLF_ == nullptr || nextLF_ < from) {
    const void* p = memchr(from, '\n', left);
    nextLF_ = p != nullptr ? static_cast<const char*>(p) : end_;
  }
  if (nextCR_ == nullptr || nextCR_ < from) {
    const void* p = memchr(from, '\r', left);
    nextCR_ = p != nullptr ? static_cast<const char*>(p) : end_;
  }
  return nextLF_ < nextCR_ ? nextLF_ : nextCR_;
}

// Writes [from, to) to the sink; a failed write stops the reader.
void LineReader::Emit(const char* from, const char* to) {
  if (writeFailed_ || from == to) return;
  if (!sink_.Write(from, static_cast<size_t>(to - from))) writeFailed_ = true;
}

// One read into `into`. While a stop flag is watched the reader first waits
// for input in a way the termination signal ends, so a stalled document
// cannot hold a cancelled job. Interrupted reads are retried.
ssize_t LineReader::ReadBlock(char* into) {
  if (stopFlag_ != nullptr && !WaitForInputUnless(fd_, *stopFlag_)) {
    errno = EINTR;
    return -1;
  }
  ssize_t n;
  do {
    n = read(fd_, into, block_);
  } while (n < 0 && errno == EINTR);
  return n;
}

// Writes the pending bytes before `lineStart`, moves the unfinished line to
// the front of the buffer and reads the next block after it. Returns the
// line's new start, or nullptr when the reader must stop instead (stop flag
// set, or a failed write). A failed read ends the input.
//
// When universal exit sequences are dropped, bytes that could still become
// part of one are not written yet: they stay in the buffer, in front of the
// line when the line begins after a piece, so a drop in the new block can
// reach back to them.
const char* LineReader::Refill(const char* lineStart) {
  const bool afterPiece = lineStart != pending_ && lineStart[-1] != '\n' && lineStart[-1] != '\r';
  size_t back = dropExits_ && afterPiece ? PendingExitLength(pending_, lineStart) : 0;
  if (back > kPsLinePiece) back = kPsLinePiece;
  Emit(pending_, lineStart - back);
  char* base = buffer_.get();
  const char* keepFrom = lineStart - back;
  if (keepFrom > base) {
    anyBeforeBuffer_ = true;
    lastBeforeBuffer_ = static_cast<unsigned char>(keepFrom[-1]);
  }
  const size_t keep = static_cast<size_t>(end_ - keepFrom);
  if (keep > 0 && keepFrom != base) memmove(base, keepFrom, keep);
  end_ = base + keep;
  pending_ = current_ = next_ = base;
  nextLF_ = nextCR_ = nullptr;
  ++generation_;
  if (writeFailed_) return nullptr;
  if (beforeRead_ != nullptr) beforeRead_(beforeReadContext_);
  char* fresh = base + keep;
  const ssize_t n = ReadBlock(fresh);
  if (n < 0 && errno == EINTR) {
    stopped_ = true;  // the stop flag was set
    return nullptr;
  }
  if (n < 0) readError_ = true;
  char* start = base + back;
  if (n <= 0) {
    eof_ = true;
    return start;
  }
  end_ = fresh + n;
  if (dropExits_) {
    char* lowest = start;
    end_ = DropUniversalExits(base, fresh, fresh + n, lowest, droppedExits_);
    start = lowest;
  }
  // A drop can take the whole new block and bytes before it (a sequence
  // that a read cut in two): the last byte is then an older one.
  if (end_ > base) {
    sawInput_ = true;
    lastByte_ = static_cast<unsigned char>(end_[-1]);
  } else {
    sawInput_ = anyBeforeBuffer_;
    lastByte_ = lastBeforeBuffer_;
  }
  return start;
}

bool LineReader::Next(PsLine& line) {
  if (stopped_ || writeFailed_) return false;
  const char* start = next_;
  for (;;) {
    const char* term = NextTerminator(start);
    const size_t gathered = static_cast<size_t>(term - start);
    if (gathered >= kPsLinePiece) {
      // A piece: written on as it is, without recognition.
      start += kPsLinePiece;
      continue;
    }
    if (term != end_) {
      line.data = start;
      line.length = gathered;
      line.terminated = true;
      current_ = start;
      next_ = term + 1;
      return true;
    }
    if (eof_) {
      current_ = start;
      next_ = end_;
      if (start == end_) return false;
      line.data = start;
      line.length = gathered;
      line.terminated = false;
      return true;
    }
    start = Refill(start);
    if (start == nullptr) return false;
  }
}

void LineReader::FlushBefore() {
  Emit(pending_, current_);
  pending_ = current_;
}

void LineReader::FlushThrough() {
  Emit(pending_, next_);
  pending_ = next_;
}

}  // namespace kq
