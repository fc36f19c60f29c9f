// Where one job writes: the printer stream, the log and, when switched on,
// the job copy that receives every byte sent to the printer.
#pragma once
#include <cstdio>

#include "filter/output/job_copy.h"

namespace kq {

struct Output {
  FILE* out = stdout;   // printer stream
  FILE* err = stderr;   // log (diagnostics, page lines)
  JobCopyFile jobCopy;  // closed unless the job copy is switched on
};

}  // namespace kq
