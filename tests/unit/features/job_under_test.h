// A filter job run in-process: names and options set by the test, the
// printer stream captured in memory, the log discarded.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "filter/record/filter_job.h"

namespace kq::test {

class JobUnderTest {
 public:
  JobUnderTest() {
    job.output.out = open_memstream(&buffer_, &size_);
    job.output.err = fopen("/dev/null", "w");
  }
  ~JobUnderTest() {
    if (job.output.out != nullptr) fclose(job.output.out);
    if (job.output.err != nullptr) fclose(job.output.err);
    free(buffer_);
  }
  JobUnderTest(const JobUnderTest&) = delete;
  JobUnderTest& operator=(const JobUnderTest&) = delete;

  // Everything written to the printer stream so far.
  std::string Out() {
    fflush(job.output.out);
    return std::string(buffer_ != nullptr ? buffer_ : "", size_);
  }

  FilterJob job;

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
};

}  // namespace kq::test
