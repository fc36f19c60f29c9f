#include "pde/web/command_line.h"

#include <getopt.h>

#include <charconv>

namespace kq::pde::web {

std::string UsageText(bool flags) {
  std::string text =
      "usage: kq-print-dialog [--printer QUEUE] [--ppd FILE] [--plugins DIR] [--settings FILE]\n"
      "                       [--orientation N] [--no-browser] [FILE...]\n"
      "       kq-print-dialog --help\n";
  if (flags) {
    text +=
        "\n"
        "  --printer QUEUE   the CUPS queue the files are printed on (default: the user's default\n"
        "                    printer when no --ppd is given); without --ppd, its PPD is used\n"
        "  --ppd FILE        the printer's PPD (a regular file)\n"
        "  --plugins DIR     directory of the dialog plug-ins\n"
        "  --settings FILE   options line of an earlier run to start from\n"
        "  --orientation N   1 portrait (default), 2 landscape, 3 reverse portrait, 4 reverse landscape\n"
        "  --no-browser      do not open a browser; open the printed address by hand\n"
        "  --help            print this text and exit\n";
  }
  return text;
}

ArgsOutcome ReadArguments(int argc, char** argv, WebArgs* args, std::string* error) {
  static const option kOptions[] = {
      {"ppd", required_argument, nullptr, 'p'},         {"printer", required_argument, nullptr, 'n'},
      {"plugins", required_argument, nullptr, 'd'},     {"settings", required_argument, nullptr, 's'},
      {"orientation", required_argument, nullptr, 'o'}, {"no-browser", no_argument, nullptr, 'b'},
      {"help", no_argument, nullptr, 'h'},              {nullptr, 0, nullptr, 0}};
  // Stops getopt_long from printing its own messages. An unknown flag therefore returns with
  // `error` untouched, and the usage alone explains it.
  opterr = 0;
  // Resetting optind lets the parser start again from argv[1] each time ReadArguments is called.
  optind = 1;
  bool help = false;
  // The empty short-option string means only the long forms are recognised; a flag like -p falls
  // to the default case.
  for (int c; (c = getopt_long(argc, argv, "", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'p': args->setup.ppdPath = optarg; break;
      case 'n': args->setup.printer = optarg; break;
      case 'd': args->setup.pluginDir = optarg; break;
      case 's': args->settingsPath = optarg; break;
      case 'b': args->openBrowser = false; break;
      case 'h': help = true; break;
      case 'o': {
        const std::string_view text = optarg;
        int n = 0;
        // The whole text must be one number from 1 to 4. "2x" stops at 'x', so `end` is short and
        // it is rejected. "5" parses but is out of range. " 2" fails because from_chars skips no
        // spaces.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 4) {
          *error = "orientation must be 1 to 4";
          return ArgsOutcome::kUsageError;
        }
        args->setup.orientation = n;
        break;
      }
      default:
        // This case catches '?', which getopt_long returns for an unknown flag or a missing value.
        return ArgsOutcome::kUsageError;
    }
  }
  // The operands left after getopt_long, which has moved them behind the flags, become the job's
  // files.
  args->files.assign(argv + optind, argv + argc);
  // Help is reported only after the whole loop. So "--help --orientation 9" still ends as a usage
  // error, and the files are read even with --help.
  if (help) return ArgsOutcome::kHelp;
  return ArgsOutcome::kRun;
}

}  // namespace kq::pde::web
