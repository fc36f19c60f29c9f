// Watermark overlay drawn on the pages at PostScript events.
// Not built yet: no watermark is drawn.
#pragma once
#include <cstdio>

#include "filter/record/watermark_record.h"

namespace kq {

struct FilterJob;

void WatermarkGetTicketFromPDE(FilterJob& job);
void WatermarkOutputPSCommandFromFilter(FilterJob& job, int event, int page, FILE* stream);

}  // namespace kq
