// An in-memory FILE* whose bytes can be read back, for in-process jobs.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace kq::test
