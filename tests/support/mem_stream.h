// In-process test support: an in-memory FILE* whose bytes can be read back,
// and a descriptor that reads given bytes from the start.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kq::test {

class MemStream {
 public:
  MemStream() { fp_ = open_memstream(&buf_, &len_); }
  ~MemStream() {
    if (fp_ != nullptr) fclose(fp_);
    free(buf_);
  }
  MemStream(const MemStream&) = delete;
  MemStream& operator=(const MemStream&) = delete;
  FILE* fp() { return fp_; }
  std::string str() {
    fflush(fp_);
    return std::string(buf_, len_);
  }

 private:
  char* buf_ = nullptr;
  size_t len_ = 0;
  FILE* fp_ = nullptr;
};

// A descriptor reading `bytes` from the start.
inline int DocumentFd(std::string_view bytes) {
  const int fd = memfd_create("kq-document", MFD_CLOEXEC);
  if (fd < 0) abort();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) abort();
    done += static_cast<size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace kq::test
