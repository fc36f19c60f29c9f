// Runs pde-host on the printing features plug-in and reads its JSON result.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/pde_host.h"

namespace featurestest {

using kq::test::HostRun;
using nlohmann::json;

inline const std::string kOffice = KQ_SOURCE_DIR "/examples/ppd/kq-c4500-utf8.ppd";
inline std::string Sample(const std::string& name) { return KQ_SOURCE_DIR "/examples/ppd/" + name; }
inline std::string Fixture(const std::string& name) { return KQ_FIXTURES_DIR "/ppd/" + name; }
inline std::string Key(const std::string& name) { return "com.korvane.vq.tqa.printsettings." + name; }
inline const std::string kOpen = "{\"open\": \"PrintFeaturesKind\"}\n";

// Runs the script on `ppd` with only this plug-in; `settings` when not empty.
inline HostRun Host(const std::string& ppd, const std::string& script, const std::string& settings = "") {
  kq::test::HostCall call;
  call.ppd = ppd;
  call.plugins = KQ_PLUGIN_DIR;
  call.script = script;
  call.settings = settings;
  call.args = "--printer Features_Test";
  HostRun r = kq::test::RunPdeHost(call);
  // A layout or string table that cannot be read fails every test.
  EXPECT_EQ(r.err.find("pde-host: warning:"), std::string::npos) << r.err;
  return r;
}

// The controls of the `n`th shown window that carry a PPD keyword.
inline std::vector<json> PpdControls(const HostRun& r, size_t n) {
  std::vector<json> found;
  const std::vector<json> shown = r.Events("window");
  if (n >= shown.size()) return found;
  for (const json& c : shown[n]["controls"]) {
    if (c.contains("ppd")) found.push_back(c);
  }
  return found;
}

}  // namespace featurestest
