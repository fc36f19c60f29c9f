// Print type commands: normal, secure, sample, delayed and mailbox print,
// written as standard PJL job-holding commands right after JOB MODE.
#pragma once
#include "filter/record/print_type_record.h"

namespace kq {

struct FilterJob;

// Binds the parameter and condition tables of both format tables.
void PrintTypeInializeDescriptionTableFromFilter(FilterJob& job);
// Reads xpjlOptionPrintType with the legacy or UTF-8 ticket table.
void PrintTypeGetTicketFromPDE(FilterJob& job);
// Writes the full table, or the reduced one for a "Default04" variant in
// UTF-8 mode.
void PrintTypeOutputXPJLCommandFromFilter(FilterJob& job);
// True when the reduced table applies to this job.
bool PrintTypeUsesPartTable(FilterJob& job);

}  // namespace kq
