// Perfect binding commands.
#pragma once

namespace kq {

struct FilterJob;

struct PsOptionPBind {};

void PBindGetTicketFromPDE(FilterJob& job);
void OutputXPJLCommandforPerfectBind(FilterJob& job);

}  // namespace kq
