#include "filter/features/job_info.h"

#include "filter/job/filter_job.h"

namespace kq {

void OutputJobInfoComment(FilterJob&) {}

}  // namespace kq
