// pde-host: plays the print dialog for the plug-ins' panels from a script
// of the user's steps and prints the job options they produced.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pde/host/script/command_line.h"
#include "pde/host/script/output.h"
#include "pde/host/script/script_file.h"
#include "pde/host/session/dialog_session.h"
#include "pde/host/session/input_file.h"

namespace {

constexpr int kScriptError = 1;
constexpr int kUsageError = 2;

// Everything is written: the panels, maps and plug-ins need no tearing
// down, the system takes the memory back at once.
[[noreturn]] void Finish(int status) {
  // The status becomes kScriptError when standard output could not be written completely.
  const bool written = fflush(stdout) == 0 && !ferror(stdout);
  fflush(stderr);
  // _exit skips every destructor; the flushes above are the only output step left.
  _exit(written ? status : kScriptError);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kq::pde;
  script::HostArgs args;
  std::string error;
  // Usage errors leave main with status 2, and failing script steps end with status 1.
  switch (script::ReadArguments(argc, argv, &args, &error)) {
    case script::ArgsOutcome::kHelp:
      fputs(script::UsageText(true).c_str(), stdout);
      // Finish never returns, so this case does not fall through.
      Finish(0);
    case script::ArgsOutcome::kUsageError:
      if (!error.empty()) fprintf(stderr, "pde-host: %s\n", error.c_str());
      fputs(script::UsageText(false).c_str(), stderr);
      return kUsageError;
    case script::ArgsOutcome::kRun:
      break;
  }
  // The settings go into the setup before the session starts, which is where they are applied to
  // the PPD and print settings.
  if (!args.settingsPath.empty() && !host::ReadInputFile(args.settingsPath, &args.setup.settings)) {
    fprintf(stderr, "pde-host: cannot read the settings %s\n", args.settingsPath.c_str());
    return kUsageError;
  }
  std::string scriptText;
  // The script is read before any plug-in is loaded, so an unreadable script fails early.
  if (!args.scriptPath.empty() && !host::ReadInputFile(args.scriptPath, &scriptText)) {
    fprintf(stderr, "pde-host: cannot read the script %s\n", args.scriptPath.c_str());
    return kUsageError;
  }

  std::unique_ptr<host::DialogSession> session = host::DialogSession::Start(args.setup, &error);
  if (!session) {
    fprintf(stderr, "pde-host: %s\n", error.c_str());
    return kUsageError;
  }
  session->ReportBundleProblems(stderr);
  if (args.list) {
    // Listing follows the first bundle report and needs no script.
    script::PrintPanelList(*session, stdout);
    Finish(0);
  }

  bool ran = true;
  if (args.scriptPath.empty()) {
    // Without a script, every panel is opened and the job printed.
    ran = session->RunDefault();
  } else {
    int errorLine = 0;
    const auto steps = script::ParseScript(scriptText, &errorLine, &error);
    if (!steps) {
      fprintf(stderr, "pde-host: script line %d: %s\n", errorLine, error.c_str());
      Finish(kScriptError);
    }
    // A script that parses but has no steps still runs through the session, as an empty source.
    host::StepList source(*steps);
    ran = session->Run(source);
  }
  if (!ran) {
    // The line named here is the one the session recorded for its first failure.
    fprintf(stderr, "pde-host: script line %d: %s\n", session->ErrorLine(), session->ErrorText().c_str());
    Finish(kScriptError);
  }
  // Reported a second time once the steps have run.
  session->ReportBundleProblems(stderr);
  if (args.json) script::PrintResultDocument(*session, stdout, stderr);
  else script::PrintOptionsLine(*session, stdout, stderr);
  Finish(0);
}
