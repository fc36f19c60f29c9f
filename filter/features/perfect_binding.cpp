#include "filter/features/perfect_binding.h"

#include "filter/record/filter_job.h"

namespace kq {

void PBindGetTicketFromPDE(FilterJob&) {}
void OutputXPJLCommandforPerfectBind(FilterJob&) {}

}  // namespace kq
