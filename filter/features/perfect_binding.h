// Perfect binding commands.
// Not built yet: no perfect binding attribute is written.
#pragma once
#include "filter/record/perfect_binding_record.h"

namespace kq {

struct FilterJob;

void PBindGetTicketFromPDE(FilterJob& job);
void OutputXPJLCommandforPerfectBind(FilterJob& job);

}  // namespace kq
