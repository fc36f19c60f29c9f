#include "filter/ps/temp_file.h"

#include <cups/cups.h>
#include <unistd.h>

namespace kq {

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
  stream_ = fdopen(fd_, "w+b");
  if (stream_ == nullptr) return false;
  buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize);
  setvbuf(stream_, buffer_.get(), _IOFBF, bufferSize);
  return true;
}

bool PassTempFile::FinishWriting() {
  if (fflush(stream_) != 0 || ferror(stream_)) return false;
  return fseeko(stream_, 0, SEEK_SET) == 0 && lseek(fd_, 0, SEEK_CUR) == 0;
}

}  // namespace kq
