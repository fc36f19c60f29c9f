// A private temporary file of the decomposition pass, made by cupsTempFd in
// the print system's temporary directory. Its name is removed at once: the
// open descriptor keeps the data until it is closed, so no path
// (cancellation, a failure, a killed process) leaves a file behind. The
// stream over it keeps its own position, so asking for it (once a page) costs
// no system call.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <memory>

namespace kq {

class PassTempFile {
 public:
  PassTempFile() = default;
  PassTempFile(const PassTempFile&) = delete;
  PassTempFile& operator=(const PassTempFile&) = delete;
  ~PassTempFile();

  // Creates the file and opens it for buffered writing with a buffer of
  // `bufferSize` bytes. False on failure.
  bool Create(size_t bufferSize);
  // Ends the writing and rewinds the file for reading (through the stream
  // or the descriptor). False when some byte could not be written (a full
  // disk): what was written is then not the whole.
  bool FinishWriting();

  FILE* stream() const { return stream_; }
  int fd() const { return fd_; }
  // The stream's position (what was written through it, buffered bytes
  // included), or -1.
  off_t Position() const { return ftello(stream_); }

  // The descriptor and its position as the stream's read, write and seek
  // calls leave it.
  struct Cookie {
    int fd = -1;
    off_t position = 0;
  };

 private:
  char PPDPJLOutFilePath[256] = {};
  int fd_ = -1;
  FILE* stream_ = nullptr;
  Cookie cookie_;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace kq
