// jobfilter: a CUPS filter turning one PostScript document into the printer
// stream (PJL header, PostScript with driver insertions, PJL trailer).
#include <cstdio>

#include "filter/flow/job_flow.h"

namespace {
// The printer stream is written in large blocks: the document passes through
// in spans between events, and a large buffer keeps the writes few.
char gPrinterStreamBuffer[256 * 1024];
}  // namespace

int main(int argc, char* argv[]) {
  setvbuf(stdout, gPrinterStreamBuffer, _IOFBF, sizeof gPrinterStreamBuffer);
  kq::FilterJob job;
  if (!job.Init(argc, argv)) {
    fprintf(stderr, "Usage: %s job-id user title copies options [file]\n", argc > 0 ? argv[0] : "jobfilter");
    return 1;
  }
  return kq::RunJob(job);
}
