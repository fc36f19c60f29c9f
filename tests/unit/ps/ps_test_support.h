// Small helpers for running the PostScript pass in-process: documents in
// memory-backed descriptors, printer streams in memory, and a job with a
// fixed command line.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "filter/record/filter_job.h"
#include "tests/support/mem_stream.h"

namespace kq::test {

// A job whose printer stream and log are in memory.
struct PassJob {
  FilterJob job;
  MemStream out;
  MemStream err;
  explicit PassJob(const char* copies = "1") {
    job.args = {"kq-queue", "42", "alice", "Quarterly report", copies, ""};
    job.output.out = out.fp();
    job.output.err = err.fp();
  }
};

}  // namespace kq::test
