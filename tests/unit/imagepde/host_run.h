// Runs pde-host on the image options plug-in as a user runs it and reads
// its JSON result, through the shared pde-host helper.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/pde_host.h"

namespace imagetest {

using kq::test::HostRun;
using kq::test::TempDir;
using nlohmann::json;

inline const std::string kSamplePpd = KQ_SOURCE_DIR "/examples/ppd/kq-c7200-image.ppd";

inline std::string Fixture(const std::string& name) { return KQ_FIXTURES_DIR "/ppd/" + name; }

// Runs the script on `ppd`; `settings` (a CUPS options string) when not empty.
inline HostRun Host(const std::string& ppd, const std::string& script, const std::string& settings = "") {
  kq::test::HostCall call;
  call.ppd = ppd;
  call.plugins = KQ_PLUGIN_DIR;
  call.script = script;
  call.settings = settings;
  HostRun r = kq::test::RunPdeHost(call);
  // A bundle problem (a layout or string table that cannot be read) fails
  // every test of the plug-in.
  EXPECT_EQ(r.err.find("pde-host: warning:"), std::string::npos) << r.err;
  return r;
}

// The image options panel among the offered panels (other plug-ins of the
// directory offer theirs too); null when it is not offered.
inline json ImagePanel(const HostRun& r) {
  if (!r.doc.is_object() || !r.doc.contains("panels")) return json();
  for (const json& p : r.doc["panels"]) {
    if (p["plugin"] == "imagepde") return p;
  }
  return json();
}

}  // namespace imagetest
