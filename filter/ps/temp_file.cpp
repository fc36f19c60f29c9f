/*
 * Backs a temporary file with a stdio stream whose read, write and seek calls go through a cookie
 * that counts the descriptor's position, so the stream's position costs no system call. Create
 * makes and unlinks the file; FinishWriting must run before reading back.
 */
#include "filter/ps/temp_file.h"

#include <cups/cups.h>
#include <unistd.h>

#include <cerrno>

namespace kq {
namespace {

using Cookie = PassTempFile::Cookie;

ssize_t CookieRead(void* context, char* buffer, size_t size) {
  auto* c = static_cast<Cookie*>(context);
  ssize_t n;
  do {
    n = read(c->fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n > 0) c->position += n;
  return n;
}

// Writes everything or fails: a short write is retried.
ssize_t CookieWrite(void* context, const char* buffer, size_t size) {
  auto* c = static_cast<Cookie*>(context);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(c->fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += static_cast<size_t>(n);
    c->position += n;
  }
  return static_cast<ssize_t>(done);
}

// The position is answered from the count; a real move goes to the kernel.
int CookieSeek(void* context, off64_t* offset, int whence) {
  auto* c = static_cast<Cookie*>(context);
  if (whence == SEEK_CUR && *offset == 0) {
    *offset = c->position;
    return 0;
  }
  const off_t moved = lseek(c->fd, *offset, whence);
  if (moved < 0) return -1;
  c->position = moved;
  *offset = moved;
  return 0;
}

int CookieClose(void* context) { return close(static_cast<Cookie*>(context)->fd); }

}  // namespace

// fclose reaches CookieClose, which closes the descriptor, so the direct close runs only when the
// stream was never opened.
PassTempFile::~PassTempFile() {
  if (stream_ != nullptr) {
    fclose(stream_);
  } else if (fd_ >= 0) {
    close(fd_);
  }
}

bool PassTempFile::Create(size_t bufferSize) {
  fd_ = cupsTempFd(PPDPJLOutFilePath, sizeof PPDPJLOutFilePath);
  if (fd_ < 0) return false;
  unlink(PPDPJLOutFilePath);
  cookie_.fd = fd_;
  stream_ = fopencookie(&cookie_, "w+b", cookie_io_functions_t{CookieRead, CookieWrite, CookieSeek, CookieClose});
  if (stream_ == nullptr) return false;
  buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize);
  // setvbuf comes before any input or output on the stream, and buffer_ keeps the buffer alive as
  // long as the stream.
  setvbuf(stream_, buffer_.get(), _IOFBF, bufferSize);
  return true;
}

bool PassTempFile::FinishWriting() {
  if (fflush(stream_) != 0 || ferror(stream_)) return false;
  // The rewind goes through CookieSeek to lseek, and the second test confirms the descriptor
  // itself is back at 0 for readers using fd() directly.
  return fseeko(stream_, 0, SEEK_SET) == 0 && lseek(fd_, 0, SEEK_CUR) == 0;
}

}  // namespace kq
