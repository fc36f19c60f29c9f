#include "filter/features/job_identity.h"

#include <unistd.h>

#include "filter/job/filter_job.h"

namespace kq {

void InvalidateStdUserName(FilterJob&) {}
void ApplyDocumentNameRules(FilterJob&) {}
void ApplyPrintTypeDocumentNameRules(FilterJob&) {}

void getHostName(FilterJob& job) {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
    job.HostNameStr.set("UnknownHost");
    return;
  }
  job.HostNameStr.set(name);
}

}  // namespace kq
