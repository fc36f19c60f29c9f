// Finishing attributes (tab margin, trimming, sets, stacking, output face),
// booklet commands and the finishing PostScript inserted at page events.
// Not built yet: every step below writes nothing.
#pragma once
#include <cstdio>

#include "filter/record/finishing_record.h"

namespace kq {

struct FilterJob;

void FeaturesInializeDescriptionTableFromFilter(FilterJob& job);
void FeaturesGetTicketFromPDE(FilterJob& job);
void FeaturesOutputXPJLCommandFromFilter(FilterJob& job);
void BookletOutputXPJLCommandFromFilter(FilterJob& job);
void FeaturesOutputPSCommandFromFilter(FilterJob& job, int event, int page, FILE* stream);

}  // namespace kq
