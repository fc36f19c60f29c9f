// Finishing attributes (tab margin, trimming, sets, stacking, output face),
// booklet commands and the finishing PostScript inserted at page events.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "filter/output/output.h"
#include "filter/record/finishing_record.h"

namespace kq {

struct FilterJob;

// Binds FeaturesFmtTable to the job's finishing settings.
void FeaturesInializeDescriptionTableFromFilter(FilterJob& job);
// Reads xpjlOptionFeatures from the job options.
void FeaturesGetTicketFromPDE(FilterJob& job);
// Writes the rows of FeaturesFmtTable whose conditions hold.
void FeaturesOutputXPJLCommandFromFilter(FilterJob& job);

// The options the booklet attributes are made from: number-up text for the
// comment, orientation code, signature and signature volume.
struct BookletSettings {
  std::string_view numberUp;
  int32_t orientation = -1;
  std::string_view signature;
  std::string_view signatureVolume;
};
// Writes the direction, binding and division attributes of a booklet.
void WriteBookletAttributes(Output& output, const BookletSettings& settings);
// Writes the booklet attributes on a printer whose PPD declares UTF-8.
void OutputXPJLCommandforBooklet(FilterJob& job);

// Reacts to a PostScript event: separator pages and image shift at the end
// of the prolog or setup, or before the n-up setpagedevice line.
void FeaturesOutputPSCommandFromFilter(FilterJob& job, int event, int page, FILE* stream);
// True at the events where FeaturesOutputPSCommandFromFilter may write: the
// prolog end, the setup end and the line that turns setpagedevice off.
bool FeaturesMayInsertAt(const FilterJob& job, int event);
// The separator pages fragment, when separator pages are chosen and their
// text is a list of page numbers.
void FeaturesOutputSeparatorPages(FilterJob& job, FILE* stream);
// The booklet image shift and automatic scaling fragments, when the booklet
// margin is on.
void FeaturesOutputAutoFit(FilterJob& job, FILE* stream);

}  // namespace kq
