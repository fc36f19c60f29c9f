// jobfilter: a CUPS filter turning one PostScript document into the printer
// stream (PJL header, PostScript with driver insertions, PJL trailer).
#include <cstdio>

#include "filter/job/filter_job.h"

int main(int argc, char* argv[]) {
  kq::FilterJob job;
  if (!job.Init(argc, argv)) {
    fprintf(stderr, "Usage: %s job-id user title copies options [file]\n", argc > 0 ? argv[0] : "jobfilter");
    return 1;
  }
  return kq::RunJob(job);
}
