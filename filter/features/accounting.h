// Authentication and accounting job attributes.
#pragma once

namespace kq {

struct FilterJob;

struct XpjlOptionJBA {};
struct JBATables {};

void JBAInializeDescriptionTableFromFilter(FilterJob& job);
void JBAGetTicketFromPDE(FilterJob& job);
void JBAOutputXPJLCommandFromFilter(FilterJob& job);

}  // namespace kq
