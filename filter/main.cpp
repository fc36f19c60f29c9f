// jobfilter: a CUPS filter turning one PostScript document into the printer
// stream (PJL header, PostScript with driver insertions, PJL trailer).
#include <cstdio>

#include "filter/flow/job_flow.h"
#include "filter/output/printer_stream.h"

int main(int argc, char* argv[]) {
  kq::PreparePrinterStream(stdout);
  kq::FilterJob job;
  if (!job.Init(argc, argv)) {
    fprintf(stderr, "Usage: %s job-id user title copies options [file]\n", argc > 0 ? argv[0] : "jobfilter");
    return 1;
  }
  return kq::RunJob(job);
}
