// Finishing attributes (tab margin, trimming, sets, stacking, output face),
// booklet commands and the finishing PostScript inserted at page events.
#pragma once
#include <cstdio>

namespace kq {

struct FilterJob;

struct XpjlOptionFeatures {};
struct FeaturesTables {};

void FeaturesInializeDescriptionTableFromFilter(FilterJob& job);
void FeaturesGetTicketFromPDE(FilterJob& job);
void FeaturesOutputXPJLCommandFromFilter(FilterJob& job);
void BookletOutputXPJLCommandFromFilter(FilterJob& job);
void FeaturesOutputPSCommandFromFilter(FilterJob& job, int event, int page, FILE* stream);

}  // namespace kq
