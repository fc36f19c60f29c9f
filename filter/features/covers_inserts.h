// Special pages job ticket: covers, inserted sheets and exception pages.
#pragma once

namespace kq {

struct FilterJob;

struct PsOptionSpecialPage {};

void SpecialPageInializeDescriptionTable(FilterJob& job);
void SpecialPageGetTicketFromPDE(FilterJob& job);
void OutputXPJLCommandForSpecialPage(FilterJob& job);

}  // namespace kq
