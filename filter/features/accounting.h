// Authentication and accounting job attributes: host and login names, client
// address, pages per sheet, and the user's or administrator's identity.
#pragma once
#include "filter/record/accounting_record.h"

namespace kq {

struct FilterJob;

// Binds the parameter and condition tables of both format tables.
void JBAInializeDescriptionTableFromFilter(FilterJob& job);
// Reads xpjlOptionJBA (user table, then administrator table) and the
// number-up and layout texts.
void JBAGetTicketFromPDE(FilterJob& job);
// Writes the administrator rows, a marker line on the log, then the common
// and user rows.
void JBAOutputXPJLCommandFromFilter(FilterJob& job);

}  // namespace kq
