/*
 * Fills the job record from the command line and the environment, and reads the system version
 * value by passing the record's osVersion field along.
 */
#include "filter/record/filter_job.h"

#include <cstdlib>

namespace kq {

bool FilterJob::Init(int argc, const char* const* argv) {
  if (argc < 6 || argv == nullptr) return false;
  // Keeps at most seven arguments, so any argument after the document path is dropped.
  args.assign(argv, argv + (argc > 7 ? 7 : argc));
  const char* env = getenv("PPD");
  ppdPath = env != nullptr ? env : "";
  ppd.SetPath(ppdPath);
  env = getenv("TMPDIR");
  tmpDir = env != nullptr ? env : "";
  env = getenv("KQ_JOBCOPY_FLAG");
  if (env != nullptr && *env != '\0') flagPath = env;
  return true;
}

int32_t FilterJob::SystemVersion() {
  int32_t v = 0;
  Gestalt_ALT(FourCC("sysv"), &v, osVersion);
  return v;
}

}  // namespace kq
