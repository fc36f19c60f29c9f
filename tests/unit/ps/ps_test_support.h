// Small helpers for running the PostScript pass in-process: documents in
// memory-backed descriptors, printer streams in memory, and a job with a
// fixed command line.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "filter/job/filter_job.h"

namespace kq::test {

// A descriptor reading `bytes` from the start.
inline int DocumentFd(const std::string& bytes) {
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

// A stream collecting what is written to it.
class MemStream {
 public:
  MemStream() : file_(open_memstream(&data_, &size_)) {}
  ~MemStream() {
    fclose(file_);
    free(data_);
  }
  MemStream(const MemStream&) = delete;
  MemStream& operator=(const MemStream&) = delete;
  FILE* file() const { return file_; }
  std::string str() {
    fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  FILE* file_;
};

// A job whose printer stream and log are in memory.
struct PassJob {
  FilterJob job;
  MemStream out;
  MemStream err;
  explicit PassJob(const char* copies = "1") {
    job.args = {"kq-queue", "42", "alice", "Quarterly report", copies, ""};
    job.out = out.file();
    job.err = err.file();
  }
};

}  // namespace kq::test
