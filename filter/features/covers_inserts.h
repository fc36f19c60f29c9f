// Special pages job attributes: covers, inserted sheets and exception pages.
// Not built yet: no special page attribute is written.
#pragma once
#include "filter/record/special_pages_record.h"

namespace kq {

struct FilterJob;

void SpecialPageInializeDescriptionTable(FilterJob& job);
void SpecialPageGetTicketFromPDE(FilterJob& job);
void OutputXPJLCommandForSpecialPage(FilterJob& job);

}  // namespace kq
