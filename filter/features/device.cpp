#include "filter/features/device.h"

#include "filter/job/filter_job.h"

namespace kq {

void CommentGetTicketFromPDE(FilterJob&) {}
void TonerSaverOutputXPJLCommand(FilterJob&) {}
void DeviceOutputXPJLCommand(FilterJob&) {}
void OutputPJLForFeature(FilterJob&, const char*, const char*) {}

}  // namespace kq
