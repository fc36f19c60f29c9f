// A filter job run in-process: names and options set by the test, the
// printer stream captured in memory, the log discarded.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "filter/job/filter_job.h"

namespace kq::test {

class JobUnderTest {
 public:
  JobUnderTest() {
    job.out = open_memstream(&buffer_, &size_);
    job.err = fopen("/dev/null", "w");
  }
  ~JobUnderTest() {
    if (job.out != nullptr) fclose(job.out);
    if (job.err != nullptr) fclose(job.err);
    free(buffer_);
  }
  JobUnderTest(const JobUnderTest&) = delete;
  JobUnderTest& operator=(const JobUnderTest&) = delete;

  // Everything written to the printer stream so far.
  std::string Out() {
    fflush(job.out);
    return std::string(buffer_ != nullptr ? buffer_ : "", size_);
  }

  FilterJob job;

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
};

}  // namespace kq::test
