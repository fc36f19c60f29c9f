#include "filter/features/job_info.h"

#include "filter/record/filter_job.h"

namespace kq {

void OutputJobInfoComment(FilterJob&) {}

}  // namespace kq
