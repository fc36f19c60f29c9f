#include "filter/features/covers_inserts.h"

#include "filter/record/filter_job.h"

namespace kq {

void SpecialPageInializeDescriptionTable(FilterJob&) {}
void SpecialPageGetTicketFromPDE(FilterJob&) {}
void OutputXPJLCommandForSpecialPage(FilterJob&) {}

}  // namespace kq
