// The PRINTJOBINFO comment block, written when the PPD asks for one.
#pragma once

namespace kq {

struct FilterJob;

void OutputJobInfoComment(FilterJob& job);

}  // namespace kq
