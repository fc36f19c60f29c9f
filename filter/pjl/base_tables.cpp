/*
 * The description-table set-up is passed straight to the filter hook. The STRINGCODESET line is
 * written only when the job is in UTF-8 mode.
 */
#include "filter/pjl/base_tables.h"

#include "filter/features/hooks.h"
#include "filter/job/filter_job.h"

namespace kq {

void InializeDescriptionTable(FilterJob& job) {
  InializeDescriptionTableFromFilter(job);
}

void OutputXPJLCommandLanguageEncodingForQRN7T2A(FilterJob& job) {
  if (!job.utf8Mode) return;
  OutputXPJLCommandFromArray(job, prtFmtTableStringCodeSet, 1);
}

}  // namespace kq
