#include "filter/features/watermark.h"

#include "filter/record/filter_job.h"

namespace kq {

void WatermarkGetTicketFromPDE(FilterJob&) {}
void WatermarkOutputPSCommandFromFilter(FilterJob&, int, int, FILE*) {}

}  // namespace kq
