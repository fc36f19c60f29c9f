// The job record: every settings record, job name and stream of one run of
// the filter lives here, so a run can be repeated inside one test process.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/ppd/ppd_file.h"
#include "common/system/os_version.h"
#include "common/text/fixed_text.h"
#include "filter/output/output.h"
#include "filter/record/accounting_record.h"
#include "filter/record/device_record.h"
#include "filter/record/finishing_record.h"
#include "filter/record/perfect_binding_record.h"
#include "filter/record/print_type_record.h"
#include "filter/record/covers_inserts_record.h"
#include "filter/record/watermark_record.h"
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

  // Printer stream, log and job copy.
  Output output;

  PpdFile ppd;
  // The encoding mode. It lives with the printer stream, whose PJL value
  // rule depends on it; this is its name for the features.
  bool& utf8Mode = output.utf8Mode;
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
  FeatureMappingState featureMapping;
  PsOptionSpecialPage psOptionSpecialPage;

  // Command tables bound to the records above.
  PrintTypeTables printTypeTables;
  JBATables jbaTables;
  FeaturesTables featuresTables;

  // The copies a document prepared by CUPS leaves to the printer (its
  // "%RBINumCopies:" header comment), read ahead of the header when the
  // header states the copies; 0 when unknown.
  int32_t documentCopies = 0;
  // The bytes of standard input read for that; the pass starts with them.
  std::string documentHead;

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

}  // namespace kq
