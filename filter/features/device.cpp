#include "filter/features/device.h"

#include "filter/record/filter_job.h"

namespace kq {

void CommentGetTicketFromPDE(FilterJob&) {}
void TonerSaverOutputXPJLCommand(FilterJob&) {}
void DeviceOutputXPJLCommand(FilterJob&) {}
void OutputPJLForFeature(FilterJob&, const char*, const char*) {}

}  // namespace kq
