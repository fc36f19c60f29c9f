// One run of the filter: every settings record, job name and stream of the
// job lives here, so a run can be repeated inside one test process.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "filter/features/accounting.h"
#include "filter/features/device.h"
#include "filter/features/finishing.h"
#include "filter/features/perfect_binding.h"
#include "filter/features/print_type.h"
#include "filter/features/covers_inserts.h"
#include "filter/features/watermark.h"
#include "filter/job/fixed_text.h"
#include "filter/job/job_copy.h"
#include "common/system/os_version.h"
#include "filter/job/ppd_access.h"
#include "filter/ticket/job_options.h"

namespace kq {

// Field limits of the job names, terminator included.
inline constexpr size_t kUserNameLimitLegacy = 255;
inline constexpr size_t kUserNameLimitUtf8 = 766;
inline constexpr size_t kJBAUserNameBytesLegacy = 32;
inline constexpr size_t kJBAUserNameBytesUtf8 = 96;

struct FilterJob {
  // Command line as the print system passes it: argv[0] printer, 1 job id,
  // 2 user, 3 title, 4 copies, 5 options, optionally 6 document path.
  std::vector<std::string> args;

  // Environment.
  std::string ppdPath;
  std::string tmpDir;
  std::string flagPath = kFlagPath;

  // Streams: the printer stream, the log, and the job copy when open.
  FILE* out = stdout;
  FILE* err = stderr;
  FILE* gJobFilefp = nullptr;
  std::string jobCopyPath;

  PpdFile ppd;
  bool utf8Mode = false;
  int32_t osVersion = kOsVersionNotComputed;
  JobOptions options;

  // Job names.
  FixedText<kUserNameLimitUtf8> StdUserName;
  FixedText<97> StdJBAUserName;
  FixedText<255> StdDocumentName;
  FixedText<255> PTStdDocumentName;
  FixedText<97> HostNameStr;
  FixedText<256> StdNUpInfo;
  FixedText<256> StdLayoutRowInfo;
  FixedText<256> StdLayoutColumnInfo;

  // Settings records, filled from the job options.
  XpjlOptionPrintType xpjlOptionPrintType;
  XpjlOptionJBA xpjlOptionJBA;
  XpjlOptionFeatures xpjlOptionFeatures;
  PsOptionWatermark psOptionWatermark;
  PsOptionPBind psoptionpbind;
  PsOptionComment psoptioncomment;
  PsOptionSpecialPage psOptionSpecialPage;

  // Command tables bound to the records above.
  PrintTypeTables printTypeTables;
  JBATables jbaTables;
  FeaturesTables featuresTables;

  // Outcome: a document that could not be read makes the run fail.
  bool documentError = false;

  // Takes the command line and the environment (PPD, TMPDIR, the job-copy
  // flag override KQ_JOBCOPY_FLAG). False when there are fewer than six
  // arguments.
  bool Init(int argc, const char* const* argv);

  std::string_view jobId() const { return arg(1); }
  std::string_view userArg() const { return arg(2); }
  std::string_view titleArg() const { return arg(3); }
  std::string_view copiesArg() const { return arg(4); }
  std::string_view optionsArg() const { return arg(5); }
  // Path of the document, or nullptr when it is read from standard input.
  const char* documentPath() const { return args.size() >= 7 ? args[6].c_str() : nullptr; }
  // The version value ('sysv').
  int32_t SystemVersion();

 private:
  std::string_view arg(size_t i) const { return i < args.size() ? std::string_view(args[i]) : std::string_view(); }
};

// Start-up step: the user names from argument 2, converted for the encoding
// mode (`utf8Mode` decided before) and cut to their fields.
void SetUserNames(FilterJob& job);

// Runs the whole job: start-up, header, document, trailer. Returns the exit
// status: 1 after a broken pipe or when the document could not be read.
int RunJob(FilterJob& job);

// The header written before the document, in its fixed order.
void OutputXPJLCommand(FilterJob& job);

}  // namespace kq
