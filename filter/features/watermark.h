// Watermark overlay drawn on the pages at PostScript events.
#pragma once
#include <cstdio>

namespace kq {

struct FilterJob;

struct PsOptionWatermark {};

void WatermarkGetTicketFromPDE(FilterJob& job);
void WatermarkOutputPSCommandFromFilter(FilterJob& job, int event, int page, FILE* stream);

}  // namespace kq
