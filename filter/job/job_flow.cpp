// Start-up and the fixed order of everything written for one job.
#include <cstdlib>
#include <cstring>

#include "common/credential/diagnostics.h"
#include "common/text/utf8.h"
#include "filter/features/hooks.h"
#include "filter/features/job_identity.h"
#include "filter/job/filter_job.h"
#include "filter/job/signals.h"
#include "filter/job/write_helpers.h"
#include "filter/pjl/base_tables.h"
#include "filter/ps/ps_pass.h"

namespace kq {

// Arguments past argv[6] are dropped. The PPD path is only recorded here; the file is parsed on
// the first attribute read. An empty KQ_JOBCOPY_FLAG keeps the default flag path.
bool FilterJob::Init(int argc, const char* const* argv) {
  if (argc < 6 || argv == nullptr) return false;
  args.assign(argv, argv + (argc > 7 ? 7 : argc));
  const char* env = getenv("PPD");
  ppdPath = env != nullptr ? env : "";
  ppd.SetPath(ppdPath);
  env = getenv("TMPDIR");
  tmpDir = env != nullptr ? env : "";
  env = getenv("KQ_JOBCOPY_FLAG");
  if (env != nullptr && *env != '\0') flagPath = env;
  return true;
}

// v stays 0 when Gestalt_ALT does not set it.
int32_t FilterJob::SystemVersion() {
  int32_t v = 0;
  Gestalt_ALT(FourCC("sysv"), &v, osVersion);
  return v;
}

// Depends on utf8Mode being decided first. In UTF-8 mode the JBA name is taken from the converted
// user name with CopyUtf8Prefix, up to 96 bytes. In legacy mode it is the first 32 bytes of that
// name.
void SetUserNames(FilterJob& job) {
  const std::string user(job.userArg());
  if (job.utf8Mode) {
    text::ConvertUTF8ToEncodingForUTF8(user, job.StdUserName.data(), kUserNameLimitUtf8);
    text::CopyUtf8Prefix(job.StdJBAUserName.data(), job.StdJBAUserName.capacity, job.StdUserName.view(),
                         kJBAUserNameBytesUtf8);
  } else {
    text::ConvertUTF8ToEncoding(user, job.StdUserName.data(), kUserNameLimitLegacy);
    job.StdJBAUserName.set(job.StdUserName.view(), kJBAUserNameBytesLegacy);
  }
}

namespace {

// Both names are cleared first, so a title holding CR or LF leaves them empty. In legacy mode only
// StdDocumentName is filled; PTStdDocumentName stays empty.
void SetDocumentNames(FilterJob& job) {
  job.StdDocumentName.clear();
  job.PTStdDocumentName.clear();
  const std::string title(job.titleArg());
  if (title.find_first_of("\r\n") != std::string::npos) return;
  if (job.utf8Mode) {
    text::ConvertUTF8ToEncodingForUTF8(title, job.StdDocumentName.data(), job.StdDocumentName.capacity);
    text::ConvertUTF8ToEncodingForUTF8(title, job.PTStdDocumentName.data(), job.PTStdDocumentName.capacity);
    InvalidateStdDocumentNameForProductType(job);
    InvalidatePrintTypeDocumentNameForProductType(job);
  } else {
    text::ConvertUTF8ToEncoding(title, job.StdDocumentName.data(), job.StdDocumentName.capacity);
    InvalidateStdDocumentNameForProductType(job);
  }
}

}  // namespace

// Order: universal exit, STRINGCODESET (UTF-8 only), job mode, feature commands, and ENTER
// LANGUAGE only when not in decomposition mode.
void OutputXPJLCommand(FilterJob& job) {
  OutputXPJLCommandFromArray(job, prtFmtTableXPJLHead, 1);
  OutputXPJLCommandLanguageEncodingForQRN7T2A(job);
  OutputXPJLCommandFromArray(job, prtFmtTableXPJLJobMode, 1);
  OutputXPJLCommandFromFilter(job);
  if (!job.ppd.AttrIs("QZPSDecompMode", "1")) OutputXPJLCommandFromArray(job, prtFmtTableEnterPS, 1);
}

int RunJob(FilterJob& job) {
  credential::SetDiagnosticStream(job.err);
  // Set before any name is converted, because the conversions and the code-set line depend on it.
  job.utf8Mode = job.ppd.AttrIs("QZPrinterLanguageEncoding", "UTF-8");
  // Parsed first: the document-name rules read the product type option.
  job.options.Parse(std::string(job.optionsArg()));
  SetUserNames(job);
  job.StdNUpInfo.clear();
  job.StdLayoutRowInfo.clear();
  job.StdLayoutColumnInfo.clear();
  InstallSignalHandlers();
  InvalidateStdUserName(job);
  SetDocumentNames(job);
  InializeDescriptionTable(job);
  // Opened before the header is written, so the copy receives every byte of the printer stream.
  OpenJobCopy(job);
  job.HostNameStr.clear();
  getHostName(job);

  GetTicketFromPDE(job);
  OutputXPJLCommand(job);
  // The header goes out before the document is read, so the printer can start.
  fflush(job.out);

  const bool decomposition = job.ppd.AttrIs("QZPSDecompMode", "1");
  const int pass = decomposition ? OutputPSStreamtoFileandInsertPJLforFeaturePDE(job) : OutputPSStream(job);
  if (pass != kPsPassOk) {
    job.documentError = true;
    if (pass == kPsPassDocumentError) fputs("ERROR: Unable to read the print document\n", job.err);
  }

  // The trailer is written even after a document error, so the printer job is always closed.
  OutputXPJLCommandFromArray(job, prtFmtTableXPJLTrailer, 1);
  fflush(job.out);
  CloseJobCopy(job);
  // CancelJobForPipe is set by the SIGPIPE handler installed above.
  return (CancelJobForPipe || job.documentError) ? 1 : 0;
}

}  // namespace kq
