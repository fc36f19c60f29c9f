// Start-up and the fixed order of everything written for one job.
#include "filter/flow/job_flow.h"

#include "common/credential/diagnostics.h"
#include "filter/features/hooks.h"
#include "filter/features/job_identity.h"
#include "filter/output/signals.h"
#include "filter/pjl/frame_tables.h"
#include "filter/ps/ps_pass.h"

namespace kq {

void SetJobNames(FilterJob& job) {
  SetUserNames(job);
  job.StdNUpInfo.clear();
  job.StdLayoutRowInfo.clear();
  job.StdLayoutColumnInfo.clear();
  InvalidateStdUserName(job);
  SetDocumentNames(job);
}

void InializeDescriptionTable(FilterJob& job) {
  // The frame tables are static; only the feature tables refer to fields.
  InializeDescriptionTableFromFilter(job);
}

void OutputXPJLCommand(FilterJob& job) {
  OutputXPJLCommandFromArray(job.output, prtFmtTableXPJLHead, 1);
  OutputXPJLCommandLanguageEncodingForQRN7T2A(job.output, job.utf8Mode);
  OutputXPJLCommandFromArray(job.output, prtFmtTableXPJLJobMode, 1);
  OutputXPJLCommandFromFilter(job);
  if (!job.ppd.AttrIs("QZPSDecompMode", "1")) OutputXPJLCommandFromArray(job.output, prtFmtTableEnterPS, 1);
}

int RunJob(FilterJob& job) {
  credential::SetDiagnosticStream(job.output.err);
  job.utf8Mode = job.ppd.AttrIs("QZPrinterLanguageEncoding", "UTF-8");
  // Parsed first: the document-name rules read the product type option.
  job.options.Parse(std::string(job.optionsArg()));
  InstallSignalHandlers();
  SetJobNames(job);
  InializeDescriptionTable(job);
  job.output.jobCopy.Open(job.flagPath, job.SystemVersion(), job.tmpDir, job.jobId(), time(nullptr));
  getHostName(job);

  GetTicketFromPDE(job);
  OutputXPJLCommand(job);
  // The header goes out before the document is read, so the printer can start.
  fflush(job.output.out);

  const PsPassOutcome pass = RunDocumentPass(job);
  if (pass != PsPassOutcome::Ok) {
    job.documentError = true;
    if (pass == PsPassOutcome::DocumentError) fputs("ERROR: Unable to read the print document\n", job.output.err);
  }

  OutputXPJLCommandFromArray(job.output, prtFmtTableXPJLTrailer, 1);
  fflush(job.output.out);
  job.output.jobCopy.Close();
  return (CancelJobForPipe || job.documentError) ? 1 : 0;
}

}  // namespace kq
