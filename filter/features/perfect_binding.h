// Perfect binding commands: binding edge and rotation, trimming, body and
// trimmed sizes with the image shift, fine adjustments and the cover, written
// as job attributes after the finishing attributes.
#pragma once
#include <string_view>

#include "filter/record/perfect_binding_record.h"

namespace kq {

struct FilterJob;

// Reads psoptionpbind from the job options and normalises it.
void PBindGetTicketFromPDE(FilterJob& job);
// Turns the binder's PPD choices into the printer's words (position,
// rotation, trimming, cut positions, minimum-cut flag).
void NormalisePBindOptions(PsOptionPBind& record);
// Writes the perfect binding attributes; nothing when the position is empty
// or "OFF". Replaces the size and cover fields by their printer keywords.
void OutputXPJLCommandforPerfectBind(FilterJob& job);
// Writes "@PJL SET JOBATTR=\"@<code>=<value>\"\n".
void OutputXPJLCommandforPBindNormal(FilterJob& job, std::string_view value, std::string_view code);
// Writes a signed adjustment when `value` is not empty: its decimal value
// times `factor`, negated by mode 1 for "RIGHT" and by mode 2 for "TOP" and
// "LEFT"; mode 0 leaves it.
void OutputXPJLCommandforPBindDigital(FilterJob& job, std::string_view value, int factor, std::string_view code,
                                      std::string_view position, int mode);

}  // namespace kq
