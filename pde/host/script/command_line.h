// pde-host's command line: the flags, read into a session setup and the
// front end's own choices.
#pragma once
#include <string>

#include "pde/host/session/dialog_session.h"

namespace kq::pde::script {

struct HostArgs {
  host::DialogSetup setup;     // PPD, printer, plug-ins, orientation (settings: read later)
  std::string settingsPath;    // --settings, "" without
  std::string scriptPath;      // --script, "" without, "-" standard input
  bool json = false;
  bool list = false;
};

enum class ArgsOutcome { kRun, kHelp, kUsageError };

// Reads the flags. kUsageError with the reason in `error` (empty when the
// usage alone says it) for an unknown flag, a missing value, an operand,
// neither --ppd nor --printer, or an orientation outside 1 to 4.
ArgsOutcome ReadArguments(int argc, char** argv, HostArgs* args, std::string* error);

// The usage lines; with `flags`, also one line per flag.
std::string UsageText(bool flags);

}  // namespace kq::pde::script
