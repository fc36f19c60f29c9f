// Image-quality and device commands: the job option snapshot, toner saver,
// other device attributes, and the mapping of document feature comments.
// Not built yet: these steps write nothing.
#pragma once
#include "filter/record/device_record.h"

namespace kq {

struct FilterJob;

void CommentGetTicketFromPDE(FilterJob& job);
void TonerSaverOutputXPJLCommand(FilterJob& job);
void DeviceOutputXPJLCommand(FilterJob& job);
// Decomposition mode: PJL lines for one "%%BeginFeature:" keyword and choice.
void OutputPJLForFeature(FilterJob& job, const char* keyword, const char* choice);

}  // namespace kq
