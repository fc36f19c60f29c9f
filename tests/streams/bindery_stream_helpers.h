// Shared pieces of the perfect binding and special pages stream tests: the
// production sample PPD with the binder, and a case runner.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/streams/harness.h"
#include "tests/streams/identity_stream_helpers.h"

namespace kq::test {

inline const std::string kBinderyPpd = "examples/ppd/kq-p9300-bindery.ppd";
inline const std::string kBinderyDoc = "%!PS-Adobe-3.0\nshowpage\n";

// Job options text, settings joined by blanks as they are given.
inline std::string JoinOptions(std::initializer_list<std::string_view> settings) {
  std::string out;
  for (std::string_view s : settings) {
    if (!out.empty()) out += ' ';
    out += s;
  }
  return out;
}

// A driver-private setting: the print-settings prefix, the name, "=" and
// the value.
inline std::string Setting(std::string_view name, std::string_view value) {
  return "com.korvane.vq.tqa.printsettings." + std::string(name) + "=" + std::string(value);
}

struct BinderyCase {
  const char* name;
  std::string options;
  const char* expected;
};

inline void PrintTo(const BinderyCase& c, std::ostream* os) { *os << c.name; }
inline std::string BinderyCaseName(const ::testing::TestParamInfo<BinderyCase>& c) { return c.param.name; }

// Runs jobfilter with the sample PPD on a one-page document.
inline StreamRun RunBindery(const std::string& options) {
  StreamCase c;
  c.ppd = SourcePath(kBinderyPpd);
  c.options = options;
  c.document = kBinderyDoc;
  c.env["KQ_HOSTNAME"] = "mac1";
  return RunFilter(c);
}

// Runs the case and compares the printer stream with the expected file.
inline void ExpectBinderyStream(const BinderyCase& bc) {
  const StreamRun run = RunBindery(bc.options);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(run.out), Printable(Expected(bc.expected)));
}

}  // namespace kq::test
