// pde-host run as a user runs it, on the test plug-ins: scripted panels,
// the options line handed to jobfilter, script and usage errors, two
// plug-ins built from one framework in one process.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/credential/base64.h"
#include "tests/unit/credential/credential_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kPpd = KQ_FIXTURES_DIR "/ppd/panel_controls.ppd";

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

class TempDir {
 public:
  TempDir() {
    std::string t = (fs::temp_directory_path() / "kqhost.XXXXXX").string();
    if (mkdtemp(t.data()) != nullptr) path_ = t;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command; standard output and error are collected apart.
Result Shell(const std::string& command) {
  TempDir dir;
  const std::string err = dir.path() + "/err";
  Result r;
  FILE* p = popen((command + " 2>" + Quote(err)).c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.err = Slurp(err);
  return r;
}

Result Host(const std::string& args, const std::string& plugins = KQ_TEST_PLUGIN_DIR) {
  return Shell(std::string(KQ_PDE_HOST) + " --ppd " + Quote(kPpd) + " --plugins " + Quote(plugins) + " " + args);
}

Result HostScript(const std::string& script, const std::string& more = "") {
  TempDir dir;
  const std::string path = dir.Write("script.jsonl", script);
  return Host("--script " + Quote(path) + " " + more);
}

// Secure print with a user name typed in the sub-window and a password.
const char* kSecurePrint = R"(# the user chooses secure print
{"open": "TestKind"}
{"set": 101, "value": 2}
{"press": 110}
{"set": 202, "value": "alice"}
{"press": "OK"}
{"set": 107, "value": "Secret7"}
{"set": "QZColorMode", "value": 2}
{"print": true}
)";

TEST(PdeHost, OptionsLineGivesJobfilterTheExpectedHeader) {
  kq::credtest::UseTestDeviceKey(2048);
  const Result host = HostScript(kSecurePrint);
  ASSERT_EQ(host.status, 0) << host.err;
  ASSERT_FALSE(host.out.empty());
  ASSERT_EQ(host.out.back(), '\n');
  const std::string line = host.out.substr(0, host.out.size() - 1);
  EXPECT_NE(line.find("com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=2"), std::string::npos);
  EXPECT_NE(line.find("QZColorMode=Color"), std::string::npos);
  EXPECT_EQ(line.find("Secret7"), std::string::npos);

  TempDir dir;
  const std::string doc = dir.Write("doc.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nshowpage\n%%EOF\n");
  const Result filter = Shell("PPD=" + Quote(kPpd) + " TMPDIR=" + Quote(dir.path()) + " KQ_DEVICE_PUBLIC_KEY=" +
                              Quote(kq::credtest::TestPublicKey(2048)) + " " + KQ_JOBFILTER + " 7 alice doc 1 " +
                              Quote(line) + " " + Quote(doc));
  ASSERT_EQ(filter.status, 0) << filter.err;
  EXPECT_NE(filter.out.find("@PJL SET HOLD=STORE\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET USERNAME=\"alice\"\r\n"),
            std::string::npos);
  const std::string marker = "@PJL SET HOLDENCRYPTKEY=\"";
  const size_t at = filter.out.find(marker);
  ASSERT_NE(at, std::string::npos);
  const size_t end = filter.out.find('"', at + marker.size());
  const std::string b64 = filter.out.substr(at + marker.size(), end - at - marker.size());
  kq::credtest::Bytes blob(b64.size());
  int length = 0;
  ASSERT_EQ(kq::credential::XSPB64ToBin(b64.data(), static_cast<int>(b64.size()), blob.data(), &length,
                                        static_cast<int>(blob.size())),
            0);
  blob.resize(static_cast<size_t>(length));
  EXPECT_EQ(kq::credtest::OpenBlobWithLibrary(blob, kq::credtest::TestPrivateKey(2048)), "Secret7");
}

struct ErrorCase {
  const char* name;
  const char* script;
  int line;
};

class ScriptError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptError, NamesItsLineExitsOneAndPrintsNothing) {
  const Result r = HostScript(GetParam().script);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("pde-host: script line " + std::to_string(GetParam().line) + ": "), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptError,
    ::testing::Values(
        ErrorCase{"UnknownPanel", "{\"open\": \"NoSuchKind\"}\n", 1},
        ErrorCase{"MalformedJson", "{\"open\": \"TestKind\"}\n\n{\"set\": 101,\n", 3},
        ErrorCase{"TargetNotFound", "# comment\n{\"open\": \"TestKind\"}\n{\"set\": 999, \"value\": 1}\n", 3},
        ErrorCase{"ListPositionPastItems", "{\"open\": \"TestKind\"}\n{\"set\": 101, \"value\": 4}\n", 2},
        ErrorCase{"ListPositionAsString", "{\"open\": \"TestKind\"}\n{\"set\": 101, \"value\": \"2\"}\n", 2},
        ErrorCase{"StepperPastRange", "{\"open\": \"TestKind\"}\n{\"set\": 105, \"value\": 60}\n", 2},
        ErrorCase{"DisabledControl",
                  "{\"open\": \"TestKind\"}\n{\"set\": 102, \"value\": 1}\n{\"set\": 105, \"value\": 3}\n", 3},
        ErrorCase{"HiddenControl", "{\"open\": \"TestKind\"}\n{\"set\": 101, \"value\": 3}\n{\"set\": 106, \"value\": \"a\"}\n", 3},
        ErrorCase{"PressOnNonButton", "{\"open\": \"TestKind\"}\n{\"press\": 101}\n", 2},
        ErrorCase{"PrintInsideSubWindow", "{\"open\": \"TestKind\"}\n{\"press\": 110}\n{\"print\": true}\n", 3},
        ErrorCase{"UnknownPpdChoice", "{\"ppd\": {\"QZColorMode\": \"Black\", \"QZDensity\": \"9\"}}\n", 1},
        ErrorCase{"DisabledListItem",
                  "{\"open\": \"TestKind\"}\n{\"set\": \"QZTonerSave\", \"value\": 1}\n{\"set\": \"QZColorMode\", \"value\": 3}\n",
                  3},
        ErrorCase{"NoPanelShown", "{\"set\": 101, \"value\": 1}\n", 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PdeHost, UsageErrorsExitTwo) {
  EXPECT_EQ(Shell(std::string(KQ_PDE_HOST) + " --plugins /nonexistent").status, 2);
  EXPECT_EQ(Host("--no-such-flag").status, 2);
  EXPECT_EQ(Shell(std::string(KQ_PDE_HOST) + " --ppd /nonexistent.ppd").status, 2);
  EXPECT_EQ(Host("--script /nonexistent.jsonl").status, 2);
}

TEST(PdeHost, WithoutScriptEveryPanelIsOpenedAndPrinted) {
  const Result r = Host("");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=1"), std::string::npos);
}

TEST(PdeHost, CancelPrintsNothing) {
  const Result r = HostScript("{\"open\": \"TestKind\"}\n{\"cancel\": true}\n{\"open\": \"NoSuchKind\"}\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

TEST(PdeHost, JsonDocumentRecordsShownStateSummariesRefusalsAndBeeps) {
  const Result r = HostScript(R"({"open": "TestKind"}
{"set": 106, "value": "toolong"}
{"set": "QZTonerSave", "value": 1}
{"ppd": {"QZColorMode": "Black"}}
{"set": "QZDensity", "value": 5}
{"set": "QZDensity", "value": 5}
{"show": true}
{"summary": "TestKind"}
{"print": true}
)",
                              "--json");
  ASSERT_EQ(r.status, 0) << r.err;
  const json doc = json::parse(r.out);
  EXPECT_TRUE(doc["printed"].get<bool>());
  EXPECT_EQ(doc["options"]["QZTonerSave"], "True");
  EXPECT_EQ(doc["ppd"]["QZColorMode"], "Auto");
  ASSERT_EQ(doc["panels"].size(), 2u);
  EXPECT_EQ(doc["panels"][0]["plugin"], "testpde");
  EXPECT_EQ(doc["panels"][0]["ppd_keys"][0], "QZColorMode");
  const json& events = doc["events"];
  auto find = [&](const char* what) {
    for (const json& e : events)
      if (e.contains(what)) return e;
    return json();
  };
  EXPECT_EQ(find("refused"), (json{{"line", 2}, {"refused", {{"tag", 106}, {"text", "toolong"}}}}));
  EXPECT_EQ(find("ppd_refused"), (json{{"line", 4}, {"ppd_refused", {{"keyword", "QZColorMode"}, {"choice", "Black"}}}}));
  std::vector<int> beeps;  // the refused text, then the stepper at its maximum
  for (const json& e : events)
    if (e.contains("beep")) beeps.push_back(e["line"].get<int>());
  EXPECT_EQ(beeps, (std::vector<int>{2, 6}));
  const json shown = find("window");
  EXPECT_EQ(shown["window"], "com.korvane.vq.q27.pde.TestKind");
  bool sawStepper = false;
  for (const json& c : shown["controls"]) {
    if (c["tag"] == 305) {
      sawStepper = true;
      EXPECT_EQ(c["kind"], "stepper");
      EXPECT_EQ(c["value"], 5);
      EXPECT_EQ(c["max"], 5);
      EXPECT_EQ(c["ppd"], "QZDensity");
    }
    if (c["tag"] == 101) {
      EXPECT_EQ(c["items"].size(), 3u);
    }
  }
  EXPECT_TRUE(sawStepper);
  const json summary = find("summary")["summary"];
  EXPECT_EQ(summary["kind"], "com.korvane.vq.q27.pde.TestKind");
  EXPECT_EQ(summary["entries"]["Density"], "Normal");  // the committed value: nothing committed yet
}

TEST(PdeHost, SettingsOfAnEarlierRunAreWhereTheNextRunStarts) {
  const Result first = HostScript("{\"open\": \"TestKind\"}\n{\"set\": 101, \"value\": 3}\n{\"set\": \"QZColorMode\", \"value\": 2}\n{\"print\": true}\n");
  ASSERT_EQ(first.status, 0) << first.err;
  TempDir dir;
  const std::string settings = dir.Write("settings", first.out);
  const Result second = HostScript("{\"open\": \"TestKind\"}\n{\"show\": true}\n", "--json --settings " + Quote(settings));
  ASSERT_EQ(second.status, 0) << second.err;
  const json doc = json::parse(second.out);
  EXPECT_FALSE(doc["printed"].get<bool>());
  EXPECT_EQ(doc["ppd"]["QZColorMode"], "Color");
  for (const json& c : doc["events"][0]["controls"]) {
    if (c["tag"] == 101) {
      EXPECT_EQ(c["value"], 3);
    } else if (c["tag"] == 301) {
      EXPECT_EQ(c["value"], 2);
    } else if (c["tag"] == 106) {
      EXPECT_TRUE(c["hidden"].get<bool>());
    }
  }
}

// Every plug-in exports its entry point and nothing else.
TEST(Plugins, EachExportsExactlyOneSymbol) {
  for (const char* name : {"testpde", "testpde2"}) {
    const Result r = Shell(std::string("nm -D --defined-only ") + KQ_TEST_PLUGIN_DIR + "/" + name + ".so");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> symbols;
    for (std::string l; std::getline(lines, l);) symbols.push_back(l.substr(l.find_last_of(' ') + 1));
    EXPECT_EQ(symbols, std::vector<std::string>{"kq_pde_plugin_principal"}) << name;
  }
}

// Two copies of the framework in one process keep their own state: each
// plug-in translates with its own bundle.
TEST(Plugins, TwoPluginsFromOneFrameworkLoadSideBySide) {
  TempDir dir;
  for (const char* name : {"testpde", "testpde2"}) {
    fs::copy_file(std::string(KQ_TEST_PLUGIN_DIR) + "/" + name + ".so", dir.path() + "/" + name + ".so");
    fs::copy(std::string(KQ_TEST_PLUGIN_DIR) + "/" + name + ".bundle", dir.path() + "/" + name + ".bundle",
             fs::copy_options::recursive);
  }
  std::ofstream(dir.path() + "/testpde2.bundle/Strings/Localizable2.txt", std::ios::app) << "PDE Title\tSecond Copy\n";
  const Result r = Host("--list", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "com.korvane.vq.q27.pde.TestKind\tTest Options (table 2)\ttestpde\n"
            "com.korvane.vq.q27.pde.TestKind\tSecond Copy\ttestpde2\n");
  const Result printed = Host("", dir.path());
  EXPECT_EQ(printed.status, 0) << printed.err;
}

// A bundle whose interface description or string table cannot be read
// still offers its panel, and pde-host names the file and line.
TEST(Plugins, BundleProblemsAreReportedWithFileAndLine) {
  TempDir dir;
  fs::copy_file(std::string(KQ_TEST_PLUGIN_DIR) + "/testpde.so", dir.path() + "/testpde.so");
  const std::string bundle = dir.path() + "/testpde.bundle";
  fs::copy(std::string(KQ_TEST_PLUGIN_DIR) + "/testpde.bundle", bundle, fs::copy_options::recursive);
  std::ofstream(bundle + "/Interface/TestPanel.ui", std::ios::app) << "dial 900\n";
  std::ofstream(bundle + "/Strings/Localizable.txt", std::ios::app) << "a line without its tab\n";
  const std::string ui = Slurp(bundle + "/Interface/TestPanel.ui");
  const long uiLine = std::count(ui.begin(), ui.end(), '\n');
  const std::string strings = Slurp(bundle + "/Strings/Localizable.txt");
  const long stringsLine = std::count(strings.begin(), strings.end(), '\n');
  const Result r = Host("--list", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("com.korvane.vq.q27.pde.TestKind"), 0u) << r.out;
  EXPECT_NE(r.err.find("pde-host: warning: " + bundle + "/Interface/TestPanel.ui line " + std::to_string(uiLine) +
                       ": unknown widget kind\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("pde-host: warning: " + bundle + "/Strings/Localizable.txt line " +
                       std::to_string(stringsLine) + ": no tab between key and text\n"),
            std::string::npos)
      << r.err;
}

TEST(Plugins, EmptyDirectoryOffersNoPanel) {
  TempDir dir;
  const Result r = Host("--list", dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

}  // namespace
