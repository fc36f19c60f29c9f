// Watermark overlay: a text drawn on the pages by PostScript inserted at the
// document's prolog, page setup and page ends.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "filter/record/watermark_record.h"

namespace kq {

struct FilterJob;

// Reads psOptionWatermark from the job options.
void WatermarkGetTicketFromPDE(FilterJob& job);
// Reacts to a PostScript event; the first handler of every event.
void WatermarkOutputPSCommandFromFilter(FilterJob& job, int event, int page, FILE* stream);
// Sees one line of the document's own prolog (terminator excluded), to learn
// which save objects the page procedures keep.
void WatermarkNotePrologLine(FilterJob& job, std::string_view line);
// True when the job's watermark is a text the filter draws: a name, the text
// type and a font size that is a positive number.
bool WatermarkIsDrawn(const PsOptionWatermark& w);
// True when the handler may write at this event: the prolog, the page setup
// end and the page ends of a job whose watermark is drawn.
bool WatermarkMayInsertAt(const FilterJob& job, int event);

// Start point of the text (watermark_position.cpp): the point from which the
// text box, width x height rotated by the angle, is centred on the page,
// plus the offsets. Single precision, sines and cosines in double.
void GetWatermarkPostion(const PsOptionWatermark& w, float& x, float& y, float hOffset, float vOffset);
// The drawing lines after the opening line, up to (not including) the
// closing "grestore": colour, font, start point, rotation, text. Each line
// is whole whatever the lengths of the text and the font name.
std::string WatermarkDrawingLines(const PsOptionWatermark& w);

}  // namespace kq
