/*
 * Reads pde-host's long-only flags into HostArgs and reports one of three outcomes: run, help, or
 * a usage error. UsageText supplies both the short usage lines and the full help. A usage error
 * fills `error` only when the usage lines alone do not explain it.
 */
#include "pde/host/script/command_line.h"

#include <getopt.h>

#include <charconv>

namespace kq::pde::script {

// The caller prints the short form on stderr after a usage error, and the form with flags for
// --help.
std::string UsageText(bool flags) {
  std::string text =
      "usage: pde-host (--ppd FILE | --printer QUEUE) [--plugins DIR] [--settings FILE]\n"
      "                [--script FILE] [--json] [--orientation N] [--list]\n"
      "       pde-host --help\n";
  if (flags) {
    text +=
        "\n"
        "  --ppd FILE        the printer's PPD (a regular file)\n"
        "  --printer QUEUE   the printer's name; without --ppd, the CUPS queue whose PPD is used\n"
        "  --plugins DIR     directory of the dialog plug-ins\n"
        "  --settings FILE   options line of an earlier run to start from\n"
        "  --script FILE     the user's steps, one JSON object per line (- for standard input);\n"
        "                    without a script every panel is opened and the job printed\n"
        "  --json            print the result document instead of the options line\n"
        "  --orientation N   1 portrait (default), 2 landscape, 3 reverse portrait, 4 reverse landscape\n"
        "  --list            print the offered panels: kind, name and plug-in, and exit\n"
        "  --help            print this text and exit\n";
  }
  return text;
}

ArgsOutcome ReadArguments(int argc, char** argv, HostArgs* args, std::string* error) {
  static const option kOptions[] = {
      {"ppd", required_argument, nullptr, 'p'},         {"printer", required_argument, nullptr, 'n'},
      {"plugins", required_argument, nullptr, 'd'},     {"settings", required_argument, nullptr, 's'},
      {"script", required_argument, nullptr, 'c'},      {"json", no_argument, nullptr, 'j'},
      {"orientation", required_argument, nullptr, 'o'}, {"list", no_argument, nullptr, 'l'},
      {"help", no_argument, nullptr, 'h'},              {nullptr, 0, nullptr, 0}};
  opterr = 0;
  // Restarts getopt's global scan at argv[1] so the flags are read from the start on every call.
  optind = 1;
  bool help = false;
  for (int c; (c = getopt_long(argc, argv, "", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'p': args->setup.ppdPath = optarg; break;
      case 'n': args->setup.printer = optarg; break;
      case 'd': args->setup.pluginDir = optarg; break;
      case 's': args->settingsPath = optarg; break;
      case 'c': args->scriptPath = optarg; break;
      case 'j': args->json = true; break;
      case 'l': args->list = true; break;
      case 'h': help = true; break;
      case 'o': {
        const std::string_view text = optarg;
        int n = 0;
        // from_chars takes only the whole text as a decimal number. "2x", "", " 3" and "+2" are
        // all refused, and "5" parses but fails the range check.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 4) {
          *error = "orientation must be 1 to 4";
          return ArgsOutcome::kUsageError;
        }
        args->setup.orientation = n;
        break;
      }
      default:
        // An unknown flag or a missing value leaves `error` empty.
        return ArgsOutcome::kUsageError;
    }
  }
  // Operands are checked before --help, so "--help extra" is a usage error.
  if (optind != argc) return ArgsOutcome::kUsageError;
  // --help needs neither --ppd nor --printer.
  if (help) return ArgsOutcome::kHelp;
  if (args->setup.ppdPath.empty() && args->setup.printer.empty()) {
    *error = "give --ppd or --printer";
    return ArgsOutcome::kUsageError;
  }
  return ArgsOutcome::kRun;
}

}  // namespace kq::pde::script
