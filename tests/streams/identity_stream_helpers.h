// Shared pieces of the print type, accounting and identity stream tests.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/streams/harness.h"
#include "tests/support/case_name.h"

namespace kq::test {

inline const std::string kIdentityDoc = "%!PS-Adobe-3.0\nshowpage\n";
inline const std::string kHostName = "mac1";

inline std::string IdentityPpd(const char* name) { return SourcePath(std::string("tests/fixtures/ppd/") + name); }

// Job options text: driver-private names get the print-settings prefix;
// system keys ("number-up", "com.apple...") are passed as they are.
inline std::string Options(std::initializer_list<std::string_view> settings) {
  std::string out;
  for (std::string_view s : settings) {
    if (!out.empty()) out += ' ';
    if (!s.starts_with("number-up") && !s.starts_with("com.apple.")) out += "com.korvane.vq.tqa.printsettings.";
    out += s;
  }
  return out;
}

// The dialog's byte-list form of a value: "/" and the decimal value of
// every byte.
inline std::string ByteList(std::string_view value) {
  std::string out;
  for (unsigned char c : value) out += "/" + std::to_string(c);
  return out;
}

// The plain password of the password cases: it never reaches the printer
// stream or the log.
inline const std::string kPlainPassword = "s3cret";

// An attempt to end a quoted value and start a second command.
inline const std::string kInjection = "x\"\r\n@PJL SET HOLD=STORE";

// The lines that carry a printer-encrypted password, up to the value.
inline constexpr std::string_view kPasswordLines[] = {
    "@PJL SET JOBATTR=\"@JOEP=",
    "@PJL SET JOBATTR=\"@ACEP=",
    "@PJL SET HOLDENCRYPTKEY=\"",
    "@PJL SET BOXENCRYPTKEY=\"",
};

inline bool IsBase64Text(std::string_view v) {
  if (v.empty() || v.size() % 4 != 0) return false;
  size_t pad = 0;
  for (char c : v) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c == '=') ++pad;
    else if (pad > 0 || !(alnum || c == '+' || c == '/')) return false;
  }
  return pad <= 2;
}

// Replaces the value of every non-empty password line by "<password>" after
// checking that it is Base64 text; a value that is not stays as it is, so
// the comparison shows it.
inline std::string MaskPasswords(std::string stream) {
  for (std::string_view head : kPasswordLines) {
    for (size_t at = stream.find(head); at != std::string::npos; at = stream.find(head, at + 1)) {
      const size_t from = at + head.size();
      const size_t quote = stream.find('"', from);
      if (quote == std::string::npos || quote == from) continue;
      if (!IsBase64Text(std::string_view(stream).substr(from, quote - from))) continue;
      stream.replace(from, quote - from, "<password>");
    }
  }
  return stream;
}

// A case of these tests: PPD fixture, user, title, options, expected file.
struct IdentityCase {
  const char* name;
  const char* ppd;
  std::string user;
  std::string title;
  std::string options;
  const char* expected;
};
KQ_CASE_PRINTS_AS_NAME(IdentityCase)

// Shows a case by its name in test output.

// Runs the case with host name mac1 and compares the printer stream with
// the expected file, password values masked.
inline void ExpectIdentityStream(const IdentityCase& ic) {
  StreamCase c;
  c.ppd = IdentityPpd(ic.ppd);
  c.user = ic.user;
  c.title = ic.title;
  c.options = ic.options;
  c.document = kIdentityDoc;
  c.env["KQ_HOSTNAME"] = kHostName;
  const StreamRun run = RunFilter(c);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(MaskPasswords(run.out)), Printable(Expected(ic.expected)));
  EXPECT_EQ(run.out.find(kPlainPassword), std::string::npos);
  EXPECT_EQ(run.err.find(kPlainPassword), std::string::npos);
}

inline std::string CaseName(const ::testing::TestParamInfo<IdentityCase>& testCase) { return testCase.param.name; }

}  // namespace kq::test
