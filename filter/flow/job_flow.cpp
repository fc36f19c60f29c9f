// Start-up and the fixed order of everything written for one job.
#include "filter/flow/job_flow.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/credential/diagnostics.h"
#include "filter/features/hooks.h"
#include "filter/features/job_info.h"
#include "filter/features/job_identity.h"
#include "filter/output/signals.h"
#include "filter/output/write_helpers.h"
#include "filter/pjl/frame_tables.h"
#include "filter/ps/document_head.h"
#include "filter/ps/ps_pass.h"
#include "filter/ticket/ticket.h"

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

namespace {

// A PPD that cannot be used leaves the job in legacy mode without the
// printer's settings; the job goes on, but the log says so.
void ReportUnusablePpd(FilterJob& job) {
  if (job.ppd.Get() != nullptr) return;
  if (job.ppd.path().empty()) {
    fputs("WARNING: No PPD file given (PPD is not set); printing without the printer's settings\n", job.output.err);
    return;
  }
  fprintf(job.output.err, "WARNING: The PPD file %s cannot be used (%s); printing without the printer's settings\n",
          job.ppd.path().c_str(), job.ppd.problem().c_str());
}

// The job copy, when the flag file asks for one.
void OpenJobCopy(FilterJob& job) {
  JobCopyFile& copy = job.output.jobCopy;
  if (copy.Open(job.flagPath, job.SystemVersion(), job.tmpDir, job.jobId(), time(nullptr))) return;
  fprintf(job.output.err, "WARNING: Unable to create the job copy %s: %s\n",
          copy.path().empty() ? "(no path)" : copy.path().c_str(), strerror(copy.error()));
}

// The job copy is closed; a copy cut short at the end is reported.
void CloseJobCopy(FilterJob& job) {
  JobCopyFile& copy = job.output.jobCopy;
  const bool open = copy.get() != nullptr;
  if (!copy.Close() && open) {
    fprintf(job.output.err, "WARNING: The job copy %s is incomplete: %s\n", copy.path().c_str(),
            strerror(copy.error()));
  }
}

// A password the job needs that cannot be protected fails the job before
// anything is written: one ERROR line per setting, never the value.
bool ReportUnprotectedPasswords(FilterJob& job) {
  const auto& failures = job.options.failures();
  for (const JobOptions::Failure& f : failures) {
    const std::string_view name = keys::KeyName(f.key);
    fprintf(job.output.err, "ERROR: The password of %.*s cannot be protected (%s); nothing is sent to the printer\n",
            static_cast<int>(name.size()), name.data(), TicketFailureText(f.code));
  }
  return !failures.empty();
}

// The document pass, with its failures reported. False when the printer
// stream failed (no trailer can follow).
bool RunDocument(FilterJob& job) {
  const PsPassOutcome pass = RunDocumentPass(job);
  switch (pass) {
    case PsPassOutcome::Ok:
      return true;
    case PsPassOutcome::DocumentError:
      fputs("ERROR: Unable to read the print document\n", job.output.err);
      break;
    case PsPassOutcome::TempFileError:
    case PsPassOutcome::NotAFile:
      break;  // the pass wrote its ERROR line
    case PsPassOutcome::WriteError:
      job.documentError = true;
      return false;
  }
  job.documentError = true;
  return true;
}

}  // namespace

int RunJob(FilterJob& job) {
  credential::SetDiagnosticStream(job.output.err);
  job.utf8Mode = job.ppd.AttrIs("QZPrinterLanguageEncoding", "UTF-8");
  ReportUnusablePpd(job);
  // Parsed first: the document-name rules read the product type option.
  job.options.Parse(std::string(job.optionsArg()));
  InstallSignalHandlers();
  WatchPrinterStream(job.output.out != nullptr ? fileno(job.output.out) : -1);
  SetJobNames(job);
  InializeDescriptionTable(job);
  OpenJobCopy(job);
  getHostName(job);

  GetTicketFromPDE(job);
  // Fail closed: a job whose password cannot be protected is not sent.
  if (ReportUnprotectedPasswords(job)) {
    ReleasePrinterStream();
    CloseJobCopy(job);
    return 1;
  }
  // The header states the copies that reach the printer: when only the
  // document can tell them, its header comments are read first.
  if (JobInfoNeedsDocumentCopies(job)) ReadDocumentHead(job);
  OutputXPJLCommand(job);
  // The header goes out before the rest of the document is read, so the
  // printer can start. A failed write stops the job at once: no more of it
  // is sent.
  bool sent = FlushStream(job.output, job.output.out) && RunDocument(job);
  if (sent) {
    OutputXPJLCommandFromArray(job.output, prtFmtTableXPJLTrailer, 1);
    sent = FlushStream(job.output, job.output.out);
  }
  ReleasePrinterStream();
  // A cancelled job whose printer stream took nothing more by the end of
  // the grace period stops there: what the user asked for, not a failure.
  const bool givenUp = !sent && PrinterStreamGivenUp && job.output.printerError == EAGAIN;
  if (givenUp) {
    fputs("INFO: Job cancelled; the printer is not taking data, so the rest of the job is not sent\n", job.output.err);
  } else if (!sent) {
    ReportPrinterStreamFailure(job.output);
  }
  CloseJobCopy(job);
  const bool failed = !givenUp && (job.documentError || !sent);
  return (CancelJobForPipe || failed) ? 1 : 0;
}

}  // namespace kq
