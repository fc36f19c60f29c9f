#include "filter/features/finishing.h"

#include "filter/record/filter_job.h"

namespace kq {

void FeaturesInializeDescriptionTableFromFilter(FilterJob&) {}
void FeaturesGetTicketFromPDE(FilterJob&) {}
void FeaturesOutputXPJLCommandFromFilter(FilterJob&) {}
void BookletOutputXPJLCommandFromFilter(FilterJob&) {}
void FeaturesOutputPSCommandFromFilter(FilterJob&, int, int, FILE*) {}

}  // namespace kq
