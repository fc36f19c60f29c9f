// Line gathering for the PostScript pass: large block reads, lines split with
// memchr where a carriage return and a line feed each end a line, and pieces
// of 8065 bytes for lines that run longer. The bytes are written on in large
// spans straight from the read buffer, never byte by byte.
#pragma once
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include <sys/types.h>

#include "filter/output/output.h"

namespace kq {

// A line of the pass never holds more than this many bytes (terminator
// included); a line that reaches kPsLinePiece bytes without an end is written
// on as a piece, unrecognised, and gathering starts again.
inline constexpr size_t kPsLineBufferSize = 8192;
inline constexpr size_t kPsLinePiece = 8065;
// Bytes asked of each read.
inline constexpr size_t kPsReadBlock = 256 * 1024;

// Where the document bytes of a pass go: through the write helpers (so the job
// copy sees them too), or straight to the stream (the copy back of the
// decomposition pass).
class ByteSink {
 public:
  static ByteSink Helpers(Output& output, FILE* stream) { return ByteSink(&output, stream); }
  static ByteSink Direct(FILE* stream) { return ByteSink(nullptr, stream); }
  // Writes the bytes. False when the stream did not take them (checked once
  // per call, from the stdio result).
  bool Write(const char* data, size_t size) const;

 private:
  ByteSink(Output* output, FILE* stream) : output_(output), stream_(stream) {}
  Output* output_;
  FILE* stream_;
};

// One line as the pass sees it: the bytes before its terminator, and whether
// it has one (only the last line of the input may lack it).
struct PsLine {
  const char* data = nullptr;
  size_t length = 0;
  bool terminated = false;

  std::string_view text() const { return {data, length}; }
};

class LineReader;

// Which lines a pass may let go by unseen: only lines that begin with one of
// the `kept` bytes are handed out; the others are written on with the rest
// (their bytes still reach the sink unchanged). Lines that end in a carriage
// return, long lines cut into pieces and lines at or after the position that
// `limit` names in the buffer (a pass that looks inside lines, optional) are
// always handed out, so what a pass sees of the lines it keeps does not
// change.
struct LineSkip {
  using Limit = const char* (*)(void* context, const LineReader& reader, const char* from);
  // `first` lists the bytes that begin a line the pass keeps.
  explicit constexpr LineSkip(std::string_view first, Limit limitFunction = nullptr, void* limitContext = nullptr)
      : limit(limitFunction), context(limitContext) {
    for (char c : first) kept[static_cast<unsigned char>(c)] = true;
    // The same set as two 16-entry tables, for a vector test of 32 bytes at
    // a time: each high nibble of the set gets a bit, set in its entry of
    // `highNibbles` and in the `lowNibbles` entries of the bytes it pairs
    // with. A byte is kept when its two entries share a bit. Sets with more
    // than 8 high nibbles are tested byte by byte.
    int groups = 0;
    for (int high = 0; high < 16; ++high) {
      bool any = false;
      for (int low = 0; low < 16; ++low) any = any || kept[high * 16 + low];
      if (!any) continue;
      if (groups == 8) {
        byNibbles = false;
        return;
      }
      const auto bit = static_cast<unsigned char>(1u << groups++);
      highNibbles[high] = bit;
      for (int low = 0; low < 16; ++low) {
        if (kept[high * 16 + low]) lowNibbles[low] = static_cast<unsigned char>(lowNibbles[low] | bit);
      }
    }
  }
  bool kept[256] = {};
  unsigned char lowNibbles[16] = {};
  unsigned char highNibbles[16] = {};
  bool byNibbles = true;
  Limit limit;
  void* context;
};

// Reads a document from a descriptor and hands out its lines in order. Every
// byte read reaches the sink unchanged (universal exit sequences aside, when
// the reader drops them): the bytes before the current line are written when
// the buffer is refilled, when the pass asks (FlushBefore, FlushThrough) or
// at the end (FlushThrough after Next returned false). A line handed out is
// taken as written once Next is called again. Next also returns false once a
// write to the sink failed, or when the stop flag is found set before a
// read: then the complete lines read so far are written and the line in
// progress is not.
class LineReader {
 public:
  // `block` is the size of each read (tests use small blocks to move line
  // boundaries across reads).
  LineReader(int fd, ByteSink sink, size_t block = kPsReadBlock);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next complete line. At the end of the input an unterminated last
  // line is handed out with terminated == false; after that, false. With
  // `skip`, lines it lets go by are not handed out.
  bool Next(PsLine& line, const LineSkip* skip = nullptr);
  // A flag tested before each read and when a read is interrupted: once it
  // is set the reader stops at the end of the current block. While the
  // reader waits for input the termination signal interrupts the wait.
  void SetStopFlag(const volatile sig_atomic_t* flag) { stopFlag_ = flag; }
  // Drops universal exit sequences from the input (see universal_exit.h).
  void SetDropUniversalExits(bool on) { dropExits_ = on; }
  // Bytes already taken from the descriptor (the head of the document, read
  // before the pass): handed out before anything read from it. They must
  // stay valid while the reader runs.
  void SetPrefetched(std::string_view bytes) { prefetched_ = bytes; }
  // Sets a call made each time before the reader waits for input.
  void SetBeforeRead(void (*hook)(void*), void* context) {
    beforeRead_ = hook;
    beforeReadContext_ = context;
  }
  // Writes the pending bytes that come before the current line.
  void FlushBefore();
  // How many bytes before the current line are not written yet.
  size_t unwrittenBeforeLine() const {
    return current_ > pending_ ? static_cast<size_t>(current_ - pending_) : 0;
  }
  // Writes the pending bytes up to and including the current line.
  void FlushThrough();

  // True when the document read so far holds some byte, universal exit
  // sequences dropped.
  bool sawInput() const { return sawInput_; }
  // Its last byte (0 before any): a dropped sequence does not count, so the
  // byte before it is the last.
  unsigned char lastByte() const { return lastByte_; }
  // True when a read failed (other than by an interrupting signal).
  bool readError() const { return readError_; }
  // True when the reader stopped because the stop flag was set.
  bool stopped() const { return stopped_; }
  // True when a write to the sink failed.
  bool writeFailed() const { return writeFailed_; }
  // Universal exit sequences dropped so far.
  uint64_t droppedExits() const { return droppedExits_; }
  // End of the bytes in the buffer, and a number that changes whenever the
  // buffer is refilled (pointers into the buffer are valid only for one
  // generation). For callers that cache scans over the buffer.
  const char* dataEnd() const { return end_; }
  uint64_t generation() const { return generation_; }

 private:
  const char* NextTerminator(const char* from);
  const char* NextCarriageReturn(const char* from);
  const char* Skip(const char* start, const LineSkip& skip);
  const char* Refill(const char* lineStart);
  ssize_t ReadBlock(char* into);
  void Emit(const char* from, const char* to);

  int fd_;
  ByteSink sink_;
  size_t block_;
  std::unique_ptr<char[]> buffer_;
  const char* end_;       // end of the bytes read so far
  const char* pending_;   // first byte not yet written
  const char* current_;   // first byte of the line last handed out
  const char* next_;      // first byte after it (start of the next line)
  const char* nextLF_ = nullptr;  // cached memchr results (end_ = none), null = unknown
  const char* nextCR_ = nullptr;
  void (*beforeRead_)(void*) = nullptr;
  void* beforeReadContext_ = nullptr;
  const volatile sig_atomic_t* stopFlag_ = nullptr;
  std::string_view prefetched_;
  uint64_t generation_ = 0;
  uint64_t droppedExits_ = 0;
  bool dropExits_ = false;
  bool eof_ = false;
  bool stopped_ = false;
  bool writeFailed_ = false;
  bool readError_ = false;
  bool regularFile_ = false;  // the input is a regular file: reads never wait
  bool sawInput_ = false;
  unsigned char lastByte_ = 0;
  // The byte written last before the buffer's start, and whether there is one.
  bool anyBeforeBuffer_ = false;
  unsigned char lastBeforeBuffer_ = 0;
};

}  // namespace kq
