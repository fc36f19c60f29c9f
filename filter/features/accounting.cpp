#include "filter/features/accounting.h"

#include "filter/job/filter_job.h"

namespace kq {

void JBAInializeDescriptionTableFromFilter(FilterJob&) {}
void JBAGetTicketFromPDE(FilterJob&) {}
void JBAOutputXPJLCommandFromFilter(FilterJob&) {}

}  // namespace kq
