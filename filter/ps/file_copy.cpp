/*
 * Picks a kernel copy call once, at construction, from the kind of the output descriptor, and
 * switches to a buffered read-and-write loop for good when that call is refused. Move repeats
 * MoveOnce until the count is reached, the file ends, a call fails, or an interrupted call finds
 * the stop flag set.
 */
#include "filter/ps/file_copy.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kq {
namespace {

// Errors that say the stream does not take this way of copying (as opposed
// to a failing stream): the bytes can still go by the plain copy.
bool Refused(int error) {
  return error == EINVAL || error == ENOSYS || error == EXDEV || error == EOPNOTSUPP || error == EBADF ||
         error == ESPIPE;
}

}  // namespace

FileCopy::FileCopy(int from, FILE* to, size_t block)
    : from_(from), to_(to), toFd_(to != nullptr ? fileno(to) : -1), block_(block == 0 ? 1 : block) {
  struct stat st;
  if (toFd_ < 0 || fstat(toFd_, &st) != 0) {
    way_ = Way::Plain;
  } else if (S_ISREG(st.st_mode)) {
    way_ = Way::CopyFileRange;
  } else if (S_ISFIFO(st.st_mode)) {
    way_ = Way::Splice;
  } else {
    way_ = Way::Sendfile;
  }
}

ssize_t FileCopy::MovePlain(size_t count) {
  // The buffer is allocated on the first plain copy only, so the kernel ways never pay for it.
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(block_);
  const size_t want = count < block_ ? count : block_;
  ssize_t n;
  do {
    n = read(from_, buffer_.get(), want);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    readFailed_ = true;
    return -1;
  }
  if (n == 0) return 0;
  errno = 0;
  // Flushing each block keeps the stdio buffer empty, as the constructor requires.
  if (fwrite(buffer_.get(), 1, static_cast<size_t>(n), to_) != static_cast<size_t>(n) || fflush(to_) != 0) {
    // A short write that left errno unset still reports a failure to Move's caller.
    if (errno == 0) errno = EIO;
    return -1;
  }
  return n;
}

ssize_t FileCopy::MoveOnce(size_t count) {
  ssize_t n = -1;
  switch (way_) {
    case Way::CopyFileRange:
      n = copy_file_range(from_, nullptr, toFd_, nullptr, count, 0);
      break;
    case Way::Splice:
      n = splice(from_, nullptr, toFd_, nullptr, count, SPLICE_F_MORE);
      break;
    case Way::Sendfile:
      n = sendfile(toFd_, from_, nullptr, count);
      break;
    case Way::Plain:
      return MovePlain(count);
  }
  // A refused call switches this and every later call to the plain copy; other errors, EINTR
  // included, go back to Move.
  if (n < 0 && Refused(errno)) {
    way_ = Way::Plain;
    return MovePlain(count);
  }
  return n;
}

ssize_t FileCopy::Move(size_t count, const volatile sig_atomic_t* stop) {
  size_t moved = 0;
  while (moved < count) {
    const ssize_t n = MoveOnce(count - moved);
    if (n < 0 && errno == EINTR) {
      if (stop != nullptr && *stop != 0) break;
      continue;
    }
    if (n < 0) return -1;
    if (n == 0) break;
    moved += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(moved);
}

}  // namespace kq
