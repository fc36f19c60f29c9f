#include "filter/features/print_type.h"

#include "filter/job/filter_job.h"

namespace kq {

void PrintTypeInializeDescriptionTableFromFilter(FilterJob&) {}
void PrintTypeGetTicketFromPDE(FilterJob&) {}
void PrintTypeOutputXPJLCommandFromFilter(FilterJob&) {}

}  // namespace kq
