#include "filter/ps/universal_exit.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace kq {
namespace {

constexpr char kEsc = 0x1B;
constexpr size_t kLongestBeginning = kUniversalExit.size() - 1;

// Length of the longest end of [begin, end) that is a proper beginning of
// the sequence (it starts with ESC), or 0.
size_t OpenBeginning(const char* begin, const char* end) {
  const size_t limit = static_cast<size_t>(end - begin) < kLongestBeginning ? static_cast<size_t>(end - begin)
                                                                           : kLongestBeginning;
  for (size_t length = limit; length > 0; --length) {
    if (end[-static_cast<ptrdiff_t>(length)] == kEsc &&
        memcmp(end - length, kUniversalExit.data(), length) == 0) {
      return length;
    }
  }
  return 0;
}

}  // namespace

char* DropUniversalExits(char* base, char* from, char* end, char*& lowest, uint64_t& dropped) {
  char* write = from;
  const char* read = from;
  while (read < end) {
    if (OpenBeginning(base, write) == 0) {
      // Nothing open: the bytes up to the next ESC stay as they are.
      const void* hit = memchr(read, kEsc, static_cast<size_t>(end - read));
      const char* esc = hit != nullptr ? static_cast<const char*>(hit) : end;
      const size_t span = static_cast<size_t>(esc - read);
      if (write != read && span > 0) memmove(write, read, span);
      write += span;
      read = esc;
      if (read == end) break;
    }
    // Near an ESC: byte by byte, dropping the sequence whenever the bytes
    // kept so far end with it.
    *write++ = *read++;
    if (write[-1] == 'X' && static_cast<size_t>(write - base) >= kUniversalExit.size() &&
        memcmp(write - kUniversalExit.size(), kUniversalExit.data(), kUniversalExit.size()) == 0) {
      write -= kUniversalExit.size();
      if (write < lowest) lowest = write;
      ++dropped;
    }
  }
  return write;
}

size_t PendingExitLength(const char* begin, const char* end) {
  const char* p = end;
  for (size_t length = OpenBeginning(begin, p); length > 0; length = OpenBeginning(begin, p)) p -= length;
  return static_cast<size_t>(end - p);
}

void ReportDroppedUniversalExits(const Output& output, uint64_t dropped) {
  if (dropped == 0) return;
  fprintf(output.err, "WARNING: Removed %" PRIu64 " universal exit sequence(s) from the document\n", dropped);
}

}  // namespace kq
