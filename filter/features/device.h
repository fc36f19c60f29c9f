// Image-quality and device commands: the job option snapshot, the colour
// queries on the job's PPD, toner saver, line weight and render mode. The
// mapping of document feature comments is in feature_mapping.h.
#pragma once
#include "filter/features/feature_mapping.h"
#include "filter/record/device_record.h"

namespace kq {

struct FilterJob;

// Fills psoptioncomment from the job options: the option rows, collate from
// the raw options text, the sides and colour mode from what CUPS sends where
// the dialog's settings are absent, then the sides, orientation and layout
// adjustments.
void CommentGetTicketFromPDE(FilterJob& job);

// True when the PPD attribute ColorDevice is "True" (false without a PPD).
bool IsColorDeivce(FilterJob& job);
// True when the PPD's option "QZColorMode" defaults to "Color".
bool getDefaultColorMode(FilterJob& job);

// The colour the job asks for, as the render mode and the job information
// block state it: from the colour mode option, else from the PPD.
enum class ColorModeLine { None, Color, Grayscale };
ColorModeLine ColorModeLineForJob(FilterJob& job);

// Writes one whole line to the printer stream (through the write helpers).
void OutputPrinterLine(FilterJob& job, const char* line);

// Toner saver and reduction rate lines.
void OutputXPJLCommandForTonerSaver(FilterJob& job);
// Line weight and render mode lines.
void OutputXPJLCommandOthers(FilterJob& job);

}  // namespace kq
