#include "filter/ps/line_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  struct stat st;
  regularFile_ = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// First CR at or after `from`, or end_. The search is cached: CR is rare, so
// it costs one scan per buffer and not one per line.
const char* LineReader::NextCarriageReturn(const char* from) {
  if (nextCR_ == nullptr || nextCR_ < from) {
    const void* p = memchr(from, '\r', static_cast<size_t>(end_ - from));
    nextCR_ = p != nullptr ? static_cast<const char*>(p) : end_;
  }
  return nextCR_;
}

// First CR or LF at or after `from`, or end_ when there is none in the
// buffer. Each byte's search is cached.
const char* LineReader::NextTerminator(const char* from) {
  if (nextLF_ == nullptr || nextLF_ < from) {
    const void* p = memchr(from, '\n', static_cast<size_t>(end_ - from));
    nextLF_ = p != nullptr ? static_cast<const char*>(p) : end_;
  }
  const char* cr = NextCarriageReturn(from);
  return nextLF_ < cr ? nextLF_ : cr;
}

namespace {

constexpr size_t kScanBlock = 64;

// The scans over whole 64-byte blocks below `limit`, from the line that
// begins at `lineStart` (its first byte already tested): each returns the
// start of the first kept line, of a line that may reach a piece's length,
// or of the line in progress at the last block. Lines inside a block are
// shorter than a piece; only the one reaching into it from before may not
// be.

// Any processor: line feeds 16 bytes at a time (SSE2), then the byte after
// each.
const char* ScanBlocksByLineFeeds(const char* lineStart, const char* limit, const LineSkip& skip) {
  for (const char* block = lineStart; static_cast<size_t>(limit - block) > kScanBlock; block += kScanBlock) {
    uint64_t feeds = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (size_t i = 0; i < kScanBlock; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
      feeds |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))) << i;
    }
#else
    for (size_t i = 0; i < kScanBlock; ++i) feeds |= static_cast<uint64_t>(block[i] == '\n') << i;
#endif
    const size_t reach = feeds == 0 ? kScanBlock : static_cast<size_t>(__builtin_ctzll(feeds));
    if (static_cast<size_t>(block + reach - lineStart) >= kPsLinePiece) return lineStart;
    for (; feeds != 0; feeds &= feeds - 1) {
      lineStart = block + __builtin_ctzll(feeds) + 1;
      if (skip.kept[static_cast<unsigned char>(*lineStart)]) return lineStart;
    }
  }
  return lineStart;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KQ_SCAN_AVX2 1

// With AVX2: line feeds and kept bytes both found 32 bytes at a time (kept
// bytes by the nibble tables), so a block costs the same whatever its lines.
__attribute__((target("avx2"))) const char* ScanBlocksAvx2(const char* lineStart, const char* limit,
                                                           const LineSkip& skip) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lows = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(skip.lowNibbles)));
  const __m256i highs =
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(skip.highNibbles)));
  uint64_t carry = 0;  // 1 when the byte before the block is a line feed
  for (const char* block = lineStart; static_cast<size_t>(limit - block) > kScanBlock; block += kScanBlock) {
    uint64_t feeds = 0;
    uint64_t keptBytes = 0;
    for (size_t i = 0; i < kScanBlock; i += 32) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + i));
      const __m256i low = _mm256_and_si256(bytes, nibble);
      const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
      const __m256i both = _mm256_and_si256(_mm256_shuffle_epi8(lows, low), _mm256_shuffle_epi8(highs, high));
      feeds |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lf)))) << i;
      keptBytes |= static_cast<uint64_t>(static_cast<uint32_t>(~_mm256_movemask_epi8(_mm256_cmpeq_epi8(both, zero))))
                   << i;
    }
    const size_t reach = feeds == 0 ? kScanBlock : static_cast<size_t>(__builtin_ctzll(feeds));
    if (static_cast<size_t>(block + reach - lineStart) >= kPsLinePiece) return lineStart;
    const uint64_t starts = (feeds << 1) | carry;
    const uint64_t kept = starts & keptBytes;
    if (kept != 0) return block + __builtin_ctzll(kept);
    carry = feeds >> 63;
    if (feeds != 0) lineStart = block + (kScanBlock - static_cast<size_t>(__builtin_clzll(feeds)));
  }
  return lineStart;
}

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

const bool kHasAvx2 = HasAvx2();
#endif

}  // namespace

// From the line that begins at `start`, passes over the lines `skip` lets go
// by and returns the start of the first line that must be handed out (or
// looked at byte by byte): one it keeps, one that reaches a piece's length,
// or the one in progress where the region ends. The region ends at the first
// CR (such a line ends differently), at the skip's limit and at the end of
// the buffer.
const char* LineReader::Skip(const char* start, const LineSkip& skip) {
  const char* limit = NextCarriageReturn(start);
  if (skip.limit != nullptr) {
    const char* watched = skip.limit(skip.context, *this, start);
    if (watched < limit) limit = watched;
  }
  if (start >= limit || skip.kept[static_cast<unsigned char>(*start)]) return start;
#if defined(KQ_SCAN_AVX2)
  if (kHasAvx2 && skip.byNibbles) return ScanBlocksAvx2(start, limit, skip);
#endif
  return ScanBlocksByLineFeeds(start, limit, skip);
}

// Writes [from, to) to the sink; a failed write stops the reader.
void LineReader::Emit(const char* from, const char* to) {
  if (writeFailed_ || from == to) return;
  if (!sink_.Write(from, static_cast<size_t>(to - from))) writeFailed_ = true;
}

// One read into `into`. While a stop flag is watched the reader first waits
// for input in a way the termination signal ends, so a stalled document
// cannot hold a cancelled job; a regular file never stalls, so there the
// flag is only tested. Interrupted reads are retried. Prefetched bytes come
// first, a block at a time.
ssize_t LineReader::ReadBlock(char* into) {
  if (!prefetched_.empty()) {
    if (stopFlag_ != nullptr && *stopFlag_) {
      errno = EINTR;
      return -1;
    }
    const size_t n = prefetched_.size() < block_ ? prefetched_.size() : block_;
    memcpy(into, prefetched_.data(), n);
    prefetched_.remove_prefix(n);
    return static_cast<ssize_t>(n);
  }
  if (stopFlag_ != nullptr && (regularFile_ ? *stopFlag_ != 0 : !WaitForInputUnless(fd_, *stopFlag_))) {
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

bool LineReader::Next(PsLine& line, const LineSkip* skip) {
  if (stopped_ || writeFailed_) return false;
  const char* start = next_;
  for (;;) {
    if (skip != nullptr) start = Skip(start, *skip);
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
