// Finishing PostScript inserted into the document: separator pages and the
// booklet image shift with automatic scaling.
#include <cstdint>
#include <string>

#include "filter/features/finishing.h"
#include "filter/features/ps_values.h"
#include "filter/output/write_helpers.h"
#include "filter/features/hooks.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

// The frame of a fragment that the printer may not know: an error inside is
// caught and the operand stack cleaned.
constexpr const char* kFrameOpen[] = {"[{\n", "%%BeginNonPPDFeatures\n"};
constexpr const char* kFrameClose[] = {"%%EndNonPPDFeatures\n", "} stopped cleartomark\n"};

constexpr const char* kAutoScaleOff =
    "/Custom/ProcSet findresource/setsignatureautoscale 2 copy known {get false exch exec} {pop pop} ifelse\n";
constexpr const char* kAutoScaleOn =
    "/Custom/ProcSet findresource/setsignatureautoscale 2 copy known {get true exch exec} {pop pop} ifelse\n";

// Writes one fragment: the frame around `line`.
void WriteFramed(FilterJob& job, FILE* stream, const std::string& line) {
  for (const char* text : kFrameOpen) KQfputs(job.output, text, stream);
  KQfputs(job.output, line.c_str(), stream);
  for (const char* text : kFrameClose) KQfputs(job.output, text, stream);
}

// P: pages per sheet, the layout rows times columns (an empty value counts 0).
int64_t PagesPerSheet(FilterJob& job) {
  return static_cast<int64_t>(ParseTicketInteger(job.StdLayoutRowInfo.c_str())) *
         ParseTicketInteger(job.StdLayoutColumnInfo.c_str());
}

}  // namespace

void FeaturesOutputSeparatorPages(FilterJob& job, FILE* stream) {
  const XpjlOptionFeatures& r = job.xpjlOptionFeatures;
  if (r.separatorList == -1 || r.separatorList == OptionSepratorPagesNone) return;
  // Only page numbers go into the array; anything else could run as code.
  if (!IsPageNumberList(r.separatorPages.view())) return;
  WriteFramed(job, stream,
              "1 dict dup/SeparatorPages[" + std::string(r.separatorPages.view()) +
                  "]put/Custom/ProcSet findresource/setcoverseparator get exec\n");
}

void FeaturesOutputAutoFit(FilterJob& job, FILE* stream) {
  const XpjlOptionFeatures& r = job.xpjlOptionFeatures;
  if (r.bookletMarginSwitch == OptionBookletMarginNone || r.bookletMarginSwitch == -1) return;
  // The shift is written only when it is a number.
  if (IsDecimalInteger(r.bookletMarginShift.view())) {
    WriteFramed(job, stream,
                std::string(r.bookletMarginShift.view()) +
                    ".000/Custom/ProcSet findresource/setsignatureimageshift get exec\n");
  }
  if (r.autoFitSwitch == -1) return;
  WriteFramed(job, stream, r.autoFitSwitch == OptionAutoFitNone ? kAutoScaleOff : kAutoScaleOn);
}

bool FeaturesMayInsertAt(const FilterJob&, int event) {
  return event == kPsEventEndProlog || event == kPsEventSetPageDeviceOff || event == kPsEventEndSetup;
}

void FeaturesOutputPSCommandFromFilter(FilterJob& job, int event, int, FILE* stream) {
  // The pages per sheet are read only for the events that use them: the
  // page events come once per page.
  switch (event) {
    case kPsEventEndProlog: {
      const int64_t p = PagesPerSheet(job);
      if (p == 0 || p == 1) FeaturesOutputSeparatorPages(job, stream);
      break;
    }
    case kPsEventSetPageDeviceOff:
      if (PagesPerSheet(job) >= 2) {
        FeaturesOutputSeparatorPages(job, stream);
        FeaturesOutputAutoFit(job, stream);
      }
      break;
    case kPsEventEndSetup: {
      const int64_t p = PagesPerSheet(job);
      if (p == 0 || p == 1) FeaturesOutputAutoFit(job, stream);
      break;
    }
    default:
      break;
  }
}

}  // namespace kq
