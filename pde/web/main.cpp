// kq-print-dialog: the print dialog's panels as a page in the user's
// browser, served on 127.0.0.1; Print sends the files to the queue with
// the options the panels produced.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "pde/host/session/input_file.h"
#include "pde/web/access_token.h"
#include "pde/web/browser.h"
#include "pde/web/command_line.h"
#include "pde/web/cups_actions.h"
#include "pde/web/dialog_server.h"
#include "pde/web/session_runner.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
// The dialog ends after this long without a request from the page.
constexpr std::chrono::minutes kIdleLimit{30};
// Time the page has to fetch the last reply after the dialog ended.
constexpr std::chrono::milliseconds kLastReplyGrace{1500};

[[noreturn]] void Finish(int status) {
  const bool written = fflush(stdout) == 0 && !ferror(stdout);
  fflush(stderr);
  _exit(written ? status : kFailure);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kq::pde;
  web::WebArgs args;
  std::string error;
  switch (web::ReadArguments(argc, argv, &args, &error)) {
    case web::ArgsOutcome::kHelp:
      fputs(web::UsageText(true).c_str(), stdout);
      Finish(0);
    case web::ArgsOutcome::kUsageError:
      if (!error.empty()) fprintf(stderr, "kq-print-dialog: %s\n", error.c_str());
      fputs(web::UsageText(false).c_str(), stderr);
      return kUsageError;
    case web::ArgsOutcome::kRun:
      break;
  }
  if (!args.settingsPath.empty() && !host::ReadInputFile(args.settingsPath, &args.setup.settings)) {
    fprintf(stderr, "kq-print-dialog: cannot read the settings %s\n", args.settingsPath.c_str());
    return kUsageError;
  }
  if (args.setup.ppdPath.empty() && args.setup.printer.empty()) {
    args.setup.printer = web::DefaultQueue();
    if (args.setup.printer.empty()) {
      fputs("kq-print-dialog: no --printer and no default printer\n", stderr);
      return kUsageError;
    }
  }
  if (!web::CheckJobFiles(args.files, &error)) {
    fprintf(stderr, "kq-print-dialog: %s\n", error.c_str());
    return kUsageError;
  }
  std::unique_ptr<host::DialogSession> session = host::DialogSession::Start(args.setup, &error);
  if (!session) {
    fprintf(stderr, "kq-print-dialog: %s\n", error.c_str());
    return kUsageError;
  }
  session->ReportBundleProblems(stderr);

  const std::string token = web::NewAccessToken();
  if (token.empty()) {
    fputs("kq-print-dialog: no random token\n", stderr);
    return kFailure;
  }
  web::JobTarget job{args.setup.printer, "", args.files};
  job.title = args.files.empty() ? "kq-print-dialog" : args.files.front().substr(args.files.front().find_last_of('/') + 1);
  web::SessionRunner runner(*session, job, kIdleLimit);
  web::DialogServer server(runner, *session, token, args.setup.printer, args.files);
  if (!server.Bind()) {
    fputs("kq-print-dialog: cannot listen on 127.0.0.1\n", stderr);
    return kFailure;
  }
  runner.Start();
  std::thread serving([&server] { server.Serve(); });
  const std::string url = server.Url();
  printf("%s\n", url.c_str());
  fflush(stdout);
  if (args.openBrowser && !web::OpenBrowser(url))
    fprintf(stderr, "kq-print-dialog: cannot start xdg-open; open %s by hand\n", url.c_str());

  runner.WaitEnded();
  std::this_thread::sleep_for(kLastReplyGrace);
  server.Stop();
  serving.join();
  session->ReportBundleProblems(stderr);
  if (const std::string line = runner.PrintedLine(); !line.empty() || session->Printed()) printf("%s\n", line.c_str());
  Finish(0);
}
