// Print type commands: normal, secure, sample, delayed and mailbox print.
#pragma once

namespace kq {

struct FilterJob;

struct XpjlOptionPrintType {};
struct PrintTypeTables {};

void PrintTypeInializeDescriptionTableFromFilter(FilterJob& job);
void PrintTypeGetTicketFromPDE(FilterJob& job);
void PrintTypeOutputXPJLCommandFromFilter(FilterJob& job);

}  // namespace kq
