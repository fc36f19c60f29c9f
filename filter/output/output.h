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
  // Encoding mode of the printer stream (UTF-8 or legacy): it decides which
  // bytes of a text count as control characters in a PJL line.
  bool utf8Mode = false;
  // errno of the first failed write to the printer stream, 0 while none
  // failed. Once set, nothing more is written to the printer stream.
  int printerError = 0;
};

}  // namespace kq
