// The copy back of the decomposition pass: bytes of the parked document go
// to the printer stream without passing through this process where the
// stream allows it (copy_file_range to a regular file, splice to a pipe,
// sendfile to anything else), and as a plain block copy through the stdio
// stream otherwise (a stream that refuses those calls, or one without a
// descriptor).
#pragma once
#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <memory>

namespace kq {

class FileCopy {
 public:
  // Copies from `from` (a regular file, at its current position) to `to`,
  // whose stdio buffer must be empty and stay so while bytes are moved.
  // `block`: the size of one plain copy.
  FileCopy(int from, FILE* to, size_t block);

  // Moves up to `count` bytes and returns how many moved: fewer only at the
  // end of the file, or when a call was interrupted with `stop` set (an
  // interrupted call is otherwise retried). -1 when a call failed; errno
  // says why and readFailed() whether it was the reading side.
  ssize_t Move(size_t count, const volatile sig_atomic_t* stop = nullptr);
  bool readFailed() const { return readFailed_; }

 private:
  enum class Way { CopyFileRange, Splice, Sendfile, Plain };
  // One call of the current way; a kernel way the stream refuses before it
  // moved anything gives way to the plain copy.
  ssize_t MoveOnce(size_t count);
  ssize_t MovePlain(size_t count);

  int from_;
  FILE* to_;
  int toFd_;
  size_t block_;
  Way way_;
  bool readFailed_ = false;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace kq
