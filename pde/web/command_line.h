// kq-print-dialog's command line: pde-host's session flags, the queue to
// print to, the files of the job, and whether a browser is opened.
#pragma once
#include <string>
#include <vector>

#include "pde/host/session/dialog_session.h"

namespace kq::pde::web {

struct WebArgs {
  host::DialogSetup setup;         // PPD, printer, plug-ins, orientation (settings: read later)
  std::string settingsPath;        // --settings, "" without
  std::vector<std::string> files;  // the documents of the job
  bool openBrowser = true;         // false with --no-browser
};

enum class ArgsOutcome { kRun, kHelp, kUsageError };

// Reads the flags and operands. kUsageError with the reason in `error`
// (empty when the usage alone says it) for an unknown flag, a missing
// value or an orientation outside 1 to 4. Neither --ppd nor --printer:
// the caller takes the user's default printer.
ArgsOutcome ReadArguments(int argc, char** argv, WebArgs* args, std::string* error);

// The usage lines; with `flags`, also one line per flag.
std::string UsageText(bool flags);

}  // namespace kq::pde::web
