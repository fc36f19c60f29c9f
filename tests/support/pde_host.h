// Runs pde-host as a user runs it and reads what it printed: the one
// helper every test that drives the dialog through pde-host uses. The test
// program defines KQ_PDE_HOST, the path of the pde-host it tests.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/shell_run.h"

#ifndef KQ_PDE_HOST
#error "KQ_PDE_HOST must name the pde-host program under test"
#endif

namespace kq::test {

// What one run of pde-host gave: its status and streams, and with --json
// the result document (discarded JSON otherwise).
struct HostRun : ShellResult {
  nlohmann::json doc;

  // Events of one kind ("window", "alert", "refused", ...), in order.
  std::vector<nlohmann::json> Events(const std::string& kind) const {
    std::vector<nlohmann::json> found;
    if (!doc.is_object() || !doc.contains("events")) return found;
    for (const nlohmann::json& e : doc["events"]) {
      if (e.contains(kind)) found.push_back(e);
    }
    return found;
  }
  // The control with `tag` in the `n`th shown window (from 0); null when absent.
  nlohmann::json Control(size_t n, int tag) const {
    const std::vector<nlohmann::json> shown = Events("window");
    if (n >= shown.size()) return nlohmann::json();
    for (const nlohmann::json& c : shown[n]["controls"]) {
      if (c["tag"] == tag) return c;
    }
    return nlohmann::json();
  }
  // An option of the printed job ("" when absent).
  std::string Option(const std::string& key) const {
    if (!doc.is_object() || !doc.contains("options") || !doc["options"].contains(key)) return "";
    return doc["options"][key].get<std::string>();
  }
  // The marked choice of a PPD option after the run ("" when none).
  std::string Marked(const std::string& keyword) const {
    if (!doc.is_object() || !doc.contains("ppd") || !doc["ppd"].contains(keyword)) return "";
    return doc["ppd"][keyword].get<std::string>();
  }
};

// One call of pde-host. Empty fields are left off the command line; the
// script and settings are written to files first.
struct HostCall {
  std::string ppd;
  std::string plugins;
  std::optional<std::string> script;  // the script's text; none: no --script
  std::string settings;  // a CUPS options string
  std::string args;      // further arguments, as shell text
  bool json = true;      // --json, and the document parsed
};

inline HostRun RunPdeHost(const HostCall& call) {
  TempDir dir;
  std::string command = KQ_PDE_HOST;
  if (call.json) command += " --json";
  if (!call.ppd.empty()) command += " --ppd " + Quote(call.ppd);
  if (!call.plugins.empty()) command += " --plugins " + Quote(call.plugins);
  if (call.script) command += " --script " + Quote(dir.Write("script.jsonl", *call.script));
  if (!call.settings.empty()) command += " --settings " + Quote(dir.Write("settings.txt", call.settings));
  if (!call.args.empty()) command += " " + call.args;
  HostRun r;
  static_cast<ShellResult&>(r) = Shell(command);
  if (call.json) r.doc = nlohmann::json::parse(r.out, nullptr, false);
  return r;
}

}  // namespace kq::test
