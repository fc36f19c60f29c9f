// The PRINTJOBINFO comment block, written when the PPD asks for one.
// Not built yet: no block is written.
#pragma once

namespace kq {

struct FilterJob;

void OutputJobInfoComment(FilterJob& job);

}  // namespace kq
