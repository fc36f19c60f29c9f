#include "filter/ps/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "filter/output/write_helpers.h"

namespace kq {

// Writes through the helpers when the sink belongs to a job, else directly.
void ByteSink::Write(const char* data, size_t size) const {
  if (size == 0 || stream_ == nullptr) return;
  if (output_ != nullptr) {
    KQfwrite(*output_, data, 1, size, stream_);
  } else {
    fwrite(data, 1, size, stream_);
  }
}

// The buffer holds one read block plus the part of a line carried over from
// the previous block (less than one piece).
LineReader::LineReader(int fd, ByteSink sink, size_t block)
    : fd_(fd), sink_(sink), block_(block == 0 ? 1 : block), buffer_(new char[block_ + kPsLinePiece]) {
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

// Writes the pending bytes before `lineStart`, moves the unfinished line to
// the front of the buffer and reads the next block after it. Returns the
// line's new start. Interrupted reads are retried; a failed read ends the
// input.
const char* LineReader::Refill(const char* lineStart) {
  sink_.Write(pending_, static_cast<size_t>(lineStart - pending_));
  char* base = buffer_.get();
  const size_t keep = static_cast<size_t>(end_ - lineStart);
  if (keep > 0 && lineStart != base) memmove(base, lineStart, keep);
  end_ = base + keep;
  pending_ = current_ = next_ = base;
  nextLF_ = nextCR_ = nullptr;
  ++generation_;
  if (beforeRead_ != nullptr) beforeRead_(beforeReadContext_);
  for (;;) {
    const ssize_t n = read(fd_, base + keep, block_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError_ = true;
    if (n <= 0) {
      eof_ = true;
      break;
    }
    end_ += n;
    sawInput_ = true;
    lastByte_ = static_cast<unsigned char>(end_[-1]);
    break;
  }
  return base;
}

bool LineReader::Next(PsLine& line) {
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
  }
}

void LineReader::SkipWhileClear(const volatile sig_atomic_t& flag) {
  while (!flag) {
    // Start of the line in progress at the end of the buffer: after the last
    // line end, else where the current one began; then whole pieces.
    const char* start = next_;
    const size_t left = static_cast<size_t>(end_ - start);
    const void* lf = memrchr(start, '\n', left);
    const char* from = lf != nullptr ? static_cast<const char*>(lf) + 1 : start;
    const void* cr = memrchr(from, '\r', static_cast<size_t>(end_ - from));
    if (cr != nullptr) {
      start = static_cast<const char*>(cr) + 1;
    } else if (lf != nullptr) {
      start = from;
    }
    start += (static_cast<size_t>(end_ - start) / kPsLinePiece) * kPsLinePiece;
    current_ = next_ = start;
    if (eof_) return;
    next_ = current_ = Refill(start);
  }
}

void LineReader::FlushBefore() {
  sink_.Write(pending_, static_cast<size_t>(current_ - pending_));
  pending_ = current_;
}

void LineReader::FlushThrough() {
  sink_.Write(pending_, static_cast<size_t>(next_ - pending_));
  pending_ = next_;
}

}  // namespace kq
