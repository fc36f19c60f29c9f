// Runs pde-host on the account plug-in as a user runs it: PPDs made from a
// sample PPD with the attributes a case needs, a private preference store
// per test, and the options line fed to jobfilter.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/pde_host.h"

namespace accounttest {

using kq::test::HostRun;
using kq::test::TempDir;
using nlohmann::json;

inline const std::string kLegacyPpd = KQ_SOURCE_DIR "/examples/ppd/kq-m3000-legacy.ppd";
inline const std::string kUtf8Ppd = KQ_SOURCE_DIR "/examples/ppd/kq-c4500-utf8.ppd";

// The sample PPD `base` without its panel variants, with `extra` lines
// (variants included) added, written into `dir`.
inline std::string MakePpd(const TempDir& dir, const std::string& base, const std::vector<std::string>& extra) {
  std::ifstream in(base);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("*QZXPrintTypeSettings") || line.starts_with("*QZXAccountingSettings")) continue;
    text += line + "\n";
  }
  for (const std::string& line : extra) text += line + "\n";
  return dir.Write("printer.ppd", text);
}

// A preference store of the test's own, and the other settings pde-host
// reads from the environment; the test process's user is an
// administrator only when `admin`.
class HostEnv {
 public:
  explicit HostEnv(bool admin = true) {
    setenv("XDG_CONFIG_HOME", dir_.Path("user").c_str(), 1);
    setenv("KQ_SHARED_PREFS_DIR", dir_.Path("shared").c_str(), 1);
    setenv("KQ_ADMIN_GROUP", admin ? "root" : "kq-no-such-group", 1);
  }
  ~HostEnv() {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("KQ_SHARED_PREFS_DIR");
    unsetenv("KQ_ADMIN_GROUP");
  }
  HostEnv(const HostEnv&) = delete;
  HostEnv& operator=(const HostEnv&) = delete;
  const TempDir& dir() const { return dir_; }
  // Every remembered file's text.
  std::string StoredText() const {
    std::string all;
    for (const char* sub : {"user", "shared"}) {
      std::error_code ec;
      for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.Path(sub), ec)) {
        if (e.is_regular_file()) all += kq::test::Slurp(e.path().string());
      }
    }
    return all;
  }

 private:
  TempDir dir_;
};

// Runs the script on `ppd`; `settings` (a CUPS options string) when not empty.
inline HostRun Host(const std::string& ppd, const std::string& script, const std::string& settings = "",
                    bool asJson = true) {
  kq::test::HostCall call;
  call.ppd = ppd;
  call.plugins = KQ_PLUGIN_DIR;
  call.script = script;
  call.settings = settings;
  call.json = asJson;
  HostRun r = kq::test::RunPdeHost(call);
  // A bundle problem fails every test of the plug-in.
  EXPECT_EQ(r.err.find("pde-host: warning:"), std::string::npos) << r.err;
  return r;
}

// The alerts of a run: message key and arguments.
inline std::vector<std::pair<std::string, json>> Alerts(const HostRun& r) {
  std::vector<std::pair<std::string, json>> out;
  for (const json& e : r.Events("alert")) out.emplace_back(e["alert"]["message_key"], e["alert"]["args"]);
  return out;
}

// Parameterised cases are named by their `name`.
inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

inline std::string Key(const std::string& name) { return "com.korvane.vq.tqa.printsettings." + name; }

}  // namespace accounttest
