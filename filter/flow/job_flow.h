// The job flow: start-up, the fixed order of everything written for one job,
// and the exit status.
#pragma once

#include "filter/record/filter_job.h"

namespace kq {

// Start-up names: the user, document and host names derived from the
// command line, the options and the host, in the order the job needs them.
void SetJobNames(FilterJob& job);

// Binds the command tables of every feature to this job's fields.
void InializeDescriptionTable(FilterJob& job);

// The header written before the document, in its fixed order.
void OutputXPJLCommand(FilterJob& job);

// Runs the whole job: start-up, header, document, trailer. Returns the exit
// status: 1 after a broken pipe, a failed write, a password that cannot be
// protected (nothing is sent then), or when the document could not be read;
// 0 for a cancelled job whose printer stream took nothing more by the end
// of the grace period (the rest of it is not sent).
int RunJob(FilterJob& job);

}  // namespace kq
