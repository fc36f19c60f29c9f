// pde-host: plays the print dialog for the plug-ins' panels and prints the
// job options they produced.
#include <cups/cups.h>
#include <cups/ppd.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/ppd/ppd_file.h"
#include "pde/host/dialog_callback.h"
#include "pde/host/dialog_session.h"
#include "pde/host/options_line.h"
#include "pde/host/plugin_loader.h"

namespace {

using kq::pde::host::DialogCallback;
using kq::pde::host::DialogSession;

// Exit status for every command-line, PPD or input-file problem; a failing script step exits with
// 1 instead.
constexpr int kUsage = 2;

void Usage() {
  fprintf(stderr,
          "usage: pde-host --ppd FILE [--printer NAME] [--plugins DIR] [--settings FILE]\n"
          "                [--script FILE] [--json] [--orientation N] [--list]\n");
}

// Reads the whole of `path` into `text`; "-" reads standard input to its end. Any other path must
// name a regular file, so a directory or a FIFO is refused before it is opened.
bool ReadWhole(const std::string& path, std::string* text) {
  if (path == "-") {
    std::ostringstream s;
    s << std::cin.rdbuf();
    *text = s.str();
    return true;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// Takes KQ_BUILD_PLUGIN_DIR when it names an existing directory; otherwise it returns
// KQ_INSTALL_PLUGIN_DIR without checking it.
std::string DefaultPluginDir() {
  struct stat st {};
  if (stat(KQ_BUILD_PLUGIN_DIR, &st) == 0 && S_ISDIR(st.st_mode)) return KQ_BUILD_PLUGIN_DIR;
  return KQ_INSTALL_PLUGIN_DIR;
}

// Keeps the part after the last slash and drops a trailing ".ppd". For example,
// "/etc/cups/ppd/office.ppd" gives "office", and "x.ppd" gives "x". A name of exactly ".ppd" stays
// as it is, because the suffix is only removed when something comes before it.
std::string PrinterFromPpd(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ppd") == 0) name.resize(name.size() - 4);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  std::string ppdPath, printer, pluginDir, settingsPath, scriptPath;
  bool json = false, list = false;
  int orientation = kq::pde::kPortrait;
  static const option kOptions[] = {
      {"ppd", required_argument, nullptr, 'p'},      {"printer", required_argument, nullptr, 'n'},
      {"plugins", required_argument, nullptr, 'd'},  {"settings", required_argument, nullptr, 's'},
      {"script", required_argument, nullptr, 'c'},   {"json", no_argument, nullptr, 'j'},
      {"orientation", required_argument, nullptr, 'o'}, {"list", no_argument, nullptr, 'l'},
      {nullptr, 0, nullptr, 0}};
  // getopt_long prints nothing itself. The empty short-option string makes only the long forms
  // valid, and an unknown flag or a missing value comes back as '?' and reaches the usage branch.
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, "", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'p': ppdPath = optarg; break;
      case 'n': printer = optarg; break;
      case 'd': pluginDir = optarg; break;
      case 's': settingsPath = optarg; break;
      case 'c': scriptPath = optarg; break;
      case 'j': json = true; break;
      case 'l': list = true; break;
      case 'o':
        // atoi gives 0 for text that is not a number, so such text is refused by the range check
        // like "5" is.
        orientation = atoi(optarg);
        if (orientation < 1 || orientation > 4) {
          fprintf(stderr, "pde-host: orientation must be 1 to 4\n");
          return kUsage;
        }
        break;
      default:
        Usage();
        return kUsage;
    }
  }
  // A leftover operand is an error too, e.g. "pde-host --ppd a.ppd extra".
  if (ppdPath.empty() || optind != argc) {
    Usage();
    return kUsage;
  }
  kq::PpdPtr ppd(ppdOpenFile(ppdPath.c_str()));
  if (!ppd) {
    fprintf(stderr, "pde-host: cannot open the PPD %s\n", ppdPath.c_str());
    return kUsage;
  }
  // Defaults are marked first so that the saved settings applied below override them.
  ppdMarkDefaults(ppd.get());

  std::string scriptText;
  if (!scriptPath.empty() && !ReadWhole(scriptPath, &scriptText)) {
    fprintf(stderr, "pde-host: cannot read the script %s\n", scriptPath.c_str());
    return kUsage;
  }
  std::string settingsText;
  if (!settingsPath.empty() && !ReadWhole(settingsPath, &settingsText)) {
    fprintf(stderr, "pde-host: cannot read the settings %s\n", settingsPath.c_str());
    return kUsage;
  }

  // The identity and the alert service are replaced before Bind. The platform then moves into the
  // callback, which owns it from then on.
  auto platform = kq::pde::Platform::Linux();
  const char* adminGroup = getenv("KQ_ADMIN_GROUP");
  // An unset or empty KQ_ADMIN_GROUP falls back to "lpadmin".
  platform->identity = std::make_unique<kq::pde::LinuxIdentity>(adminGroup != nullptr && adminGroup[0] ? adminGroup : "lpadmin");
  platform->alerts = std::make_unique<kq::pde::host::HookedAlerts>();
  platform->Bind();
  // Without --printer, the session's printer identifier comes from the PPD file name.
  DialogCallback callback(ppd.get(), printer.empty() ? PrinterFromPpd(ppdPath) : printer, std::move(platform));

  // Settings from an earlier run: PPD options are marked, the rest are the print settings.
  if (!settingsText.empty()) {
    cups_option_t* options = nullptr;
    // The settings text is parsed as a CUPS options line, e.g. "PageSize=A4 copies=2". PageSize is
    // marked when the PPD has that option; copies becomes a print setting if the PPD has no such
    // option.
    const int n = cupsParseOptions(settingsText.c_str(), 0, &options);
    for (int i = 0; i < n; ++i) {
      if (ppdFindOption(ppd.get(), options[i].name) != nullptr) ppdMarkOption(ppd.get(), options[i].name, options[i].value);
      else callback.Settings().SetValue(options[i].name, options[i].value, false);
    }
    cupsFreeOptions(n, options);
    // Makes the page format follow a PageSize that the settings may have marked.
    callback.RefreshPageFormat();
  }
  // Runs after the refresh, so --orientation (portrait when not given) decides the orientation.
  callback.Format().SetOrientation(orientation);

  int errorLine = 0;
  std::string error;
  const auto steps = kq::pde::host::ParseScript(scriptText, &errorLine, &error);

  // Plug-ins are loaded even when the script failed to parse. This lets --list work with a bad
  // script, because the parse result is checked only after listing.
  std::vector<kq::pde::host::LoadedPlugin> plugins = kq::pde::host::LoadPlugins(pluginDir.empty() ? DefaultPluginDir() : pluginDir);
  int status = 0;
  {
    DialogSession session(ppd.get(), &callback, plugins);
    kq::pde::host::ReportBundleProblems(plugins, stderr);
    if (list) {
      for (const auto& p : session.Panels()) printf("%s\t%s\t%s\n", p.kind.c_str(), p.name.c_str(), p.plugin.c_str());
      return 0;
    }
    if (!steps) {
      fprintf(stderr, "pde-host: script line %d: %s\n", errorLine, error.c_str());
      return 1;
    }
    // A script file without steps still opens nothing: only no script at all prints by itself.
    if (!scriptPath.empty() && steps->empty()) session.Run({kq::pde::host::ScriptStep{0, nlohmann::json::object({{"cancel", false}})}});
    else if (!session.Run(*steps)) {
      fprintf(stderr, "pde-host: script line %d: %s\n", session.ErrorLine(), session.ErrorText().c_str());
      status = 1;
    }
    if (status == 0) {
      std::vector<std::string> skipped;
      kq::pde::host::OptionList options;
      // Options are gathered only after the job was printed. Keys that an options line cannot
      // carry are collected in `skipped` and named on stderr.
      if (session.Printed()) options = kq::pde::host::CollectJobOptions(callback.Settings(), ppd.get(), &skipped);
      for (const std::string& key : skipped) fprintf(stderr, "pde-host: %s cannot travel in an options line; left out\n", key.c_str());
      if (json) {
        nlohmann::json doc;
        doc["printed"] = session.Printed();
        doc["options"] = nlohmann::json::object();
        for (const auto& [k, v] : options) doc["options"][k] = v;
        doc["ppd"] = nlohmann::json::object();
        for (const auto& [k, v] : kq::pde::host::MarkedPPDChoices(ppd.get())) doc["ppd"][k] = v;
        doc["panels"] = session.PanelsJson();
        doc["events"] = session.Events();
        // The replace handler substitutes invalid UTF-8 in strings instead of making dump throw.
        std::cout << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
      } else if (session.Printed()) {
        std::cout << kq::pde::host::FormatOptionsLine(options) << "\n";
      }
    }
    kq::pde::host::ReportBundleProblems(plugins, stderr);
    // Everything is written: the panels, maps and plug-ins need no tearing
    // down, the system takes the memory back at once.
    std::cout.flush();
    // _exit does not flush C streams, so everything buffered is flushed here first.
    fflush(nullptr);
    // A write failure on standard output turns any status into 1.
    _exit(std::cout.good() && !ferror(stdout) ? status : 1);
  }
}
