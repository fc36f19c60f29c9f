// kq-print-dialog as a user's browser talks to it: the page's address on
// the first line, refusals of requests that lack the token, name another
// host, use GET for an action or ask for a file outside the assets; steps
// played with a refused one in between, an alert answered, and the printed
// options line equal to pde-host's for the same steps.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/support/shell_run.h"

namespace {

using kq::test::Quote;
using kq::test::TempDir;
using nlohmann::json;

// The web dialog and pde-host read the same PPD, so their options lines can be compared.
const std::string kPpd = KQ_FIXTURES_DIR "/ppd/panel_controls.ppd";

// One run of the dialog on the test plug-in alone, with remembered values
// in a folder of its own; ended (closed) when the test did not end it.
class Dialog {
 public:
  explicit Dialog(const std::string& extra = "") {
    // Only the test plug-in, in both its forms, is linked into a private folder; PdeHostLine later
    // reuses this folder.
    const std::string plugins = dir_.Path("plugins");
    mkdir(plugins.c_str(), 0700);
    for (const char* f : {"testpde.so", "testpde.bundle"})
      symlink((std::string(KQ_TEST_PLUGIN_DIR) + "/" + f).c_str(), (plugins + "/" + f).c_str());
    // `extra` is appended as is, so it must start with a space.
    command_ = "XDG_CONFIG_HOME=" + Quote(dir_.Path("user")) + " KQ_SHARED_PREFS_DIR=" + Quote(dir_.Path("shared")) +
               " " + KQ_WEB_DIALOG + " --no-browser --ppd " + Quote(kPpd) + " --plugins " + Quote(plugins) + extra;
    pipe_ = popen(command_.c_str(), "r");
    char line[512] = "";
    // Only the first line, up to 511 characters, is the address.
    if (pipe_ != nullptr && fgets(line, sizeof line, pipe_) != nullptr) url = line;
    if (!url.empty() && url.back() == '\n') url.pop_back();
    const size_t colon = url.rfind(':'), slash = url.find('/', colon);
    if (colon != std::string::npos && slash != std::string::npos) port = std::stoi(url.substr(colon + 1, slash - colon));
    // The token is everything after "token=".
    token = url.substr(url.find("token=") + 6);
  }
  ~Dialog() {
    // Only runs when the test did not call Finish. Close ends the program, and reading to end of
    // file with pclose waits for it to exit.
    if (pipe_ != nullptr) {
      Post("/api/close", "{}");
      Finish();
    }
  }
  // Waits for the program's end; the rest of its standard output.
  std::string Finish() {
    std::string rest;
    char buf[4096];
    // Reads until the program closes its standard output.
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe_)) > 0;) rest.append(buf, n);
    pclose(pipe_);
    pipe_ = nullptr;
    return rest;
  }
  httplib::Headers Headers() const {
    // Both are sent because the refusal table shows actions fail without either the cookie or the
    // header.
    return {{"Cookie", "kq_dialog=" + token}, {"X-KQ-Token", token}};
  }
  json Post(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    auto r = client.Post(path.c_str(), Headers(), body, "application/json");
    // Gives a null json when there is no reply, a non-200 status, or a body that cannot be parsed;
    // with exceptions off, parse returns a discarded value instead of throwing.
    return r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
  }
  json Step(const json& step) { return Post("/api/step", json{{"step", step}}.dump()); }
  const TempDir& dir() const { return dir_; }

  std::string url;
  int port = 0;
  std::string token;

 private:
  TempDir dir_;
  std::string command_;
  FILE* pipe_ = nullptr;
};

TEST(WebDialog, FirstLineIsTheLoopbackAddressWithA128BitToken) {
  Dialog d;
  EXPECT_EQ(d.url.rfind("http://127.0.0.1:", 0), 0u) << d.url;
  EXPECT_GT(d.port, 0);
  // 32 lowercase hexadecimal digits hold 128 bits, and a second run must produce a different
  // token.
  ASSERT_EQ(d.token.size(), 32u);
  EXPECT_EQ(d.token.find_first_not_of("0123456789abcdef"), std::string::npos);
  Dialog other;
  EXPECT_NE(d.token, other.token);
}

struct Refusal {
  const char* name;
  const char* method;
  std::string path;     // "{T}" stands for the token
  bool host;            // the right Host header, else another name
  bool cookie;
  bool header;
  const char* type;
  std::string body;
  int status;
};

std::string WithToken(std::string s, const std::string& token) {
  // Replaces only the first "{T}".
  if (const size_t at = s.find("{T}"); at != std::string::npos) s.replace(at, 3, token);
  return s;
}

TEST(WebDialog, RequestsWithoutTheTokenAnotherHostOrTheWrongMethodAreRefused) {
  Dialog d;
  ASSERT_GT(d.port, 0);
  // 70 KiB; the step's 413 reply shows the body limit lies below this.
  const std::string big(70 * 1024, ' ');
  const Refusal cases[] = {
      {"page with its token", "GET", "/?token={T}", true, false, false, "", "", 200},
      {"page without a token", "GET", "/", true, false, false, "", "", 403},
      {"page with another token", "GET", "/?token=00000000000000000000000000000000", true, false, false, "", "", 403},
      {"page through another host name", "GET", "/?token={T}", false, false, false, "", "", 403},
      {"asset with the cookie", "GET", "/dialog.js", true, true, false, "", "", 200},
      {"asset without the cookie", "GET", "/dialog.js", true, false, false, "", "", 403},
      {"path outside the assets", "GET", "/../../etc/passwd", true, true, false, "", "", 404},
      {"file name not among the assets", "GET", "/main.cpp", true, true, false, "", "", 404},
      {"action as GET", "GET", "/api/start", true, true, true, "", "", 403},
      {"action without the header", "POST", "/api/start", true, true, false, "application/json", "{}", 403},
      {"action without the cookie", "POST", "/api/start", true, false, true, "application/json", "{}", 403},
      {"action through another host name", "POST", "/api/start", false, true, true, "application/json", "{}", 403},
      {"action that is no JSON", "POST", "/api/start", true, true, true, "text/plain", "{}", 415},
      {"action with a body too large", "POST", "/api/step", true, true, true, "application/json", big, 413},
      {"action without its step", "POST", "/api/step", true, true, true, "application/json", "{}", 200},
      {"picture without its target", "POST", "/api/picture", true, true, true, "application/json", "{}", 200},
      {"action", "POST", "/api/start", true, true, true, "application/json", "{}", 200},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    httplib::Client client("127.0.0.1", d.port);
    httplib::Headers h;
    // The explicit Host header names either the loopback address or another name with the same
    // port; the other name is refused.
    h.emplace("Host", c.host ? "127.0.0.1:" + std::to_string(d.port) : "rebound.example:" + std::to_string(d.port));
    if (c.cookie) h.emplace("Cookie", "kq_dialog=" + d.token);
    if (c.header) h.emplace("X-KQ-Token", d.token);
    const std::string path = WithToken(c.path, d.token);
    auto r = std::string(c.method) == "GET" ? client.Get(path.c_str(), h) : client.Post(path.c_str(), h, c.body, c.type);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    // Only the successful page request sets the cookie, as HttpOnly and SameSite=Strict, and sends
    // no Access-Control-Allow-Origin header.
    if (c.status == 200 && c.path == "/?token={T}") {
      EXPECT_EQ(r->get_header_value("Set-Cookie"), "kq_dialog=" + d.token + "; Path=/; HttpOnly; SameSite=Strict");
      EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "");
    }
  }
}

// The options line pde-host prints for `steps`.
std::string PdeHostLine(const TempDir& dir, const std::vector<json>& steps) {
  std::string script;
  for (const json& s : steps) script += s.dump() + "\n";
  const std::string path = dir.Write("script.jsonl", script);
  // Uses its own preference folders, so values remembered by the web run cannot leak in, and
  // reuses the plug-in folder a live Dialog made in `dir`.
  const kq::test::ShellResult r =
      kq::test::Shell("XDG_CONFIG_HOME=" + Quote(dir.Path("host-user")) + " KQ_SHARED_PREFS_DIR=" +
                      Quote(dir.Path("host-shared")) + " " KQ_PDE_HOST " --ppd " + Quote(kPpd) + " --plugins " +
                      Quote(dir.Path("plugins")) + " --script " + Quote(path));
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

TEST(WebDialog, StepsApplyARefusedStepLeavesTheDialogOpenAndPrintGivesPdeHostsLine) {
  Dialog d;
  ASSERT_GT(d.port, 0);
  json r = d.Step({{"open", "TestKind"}});
  ASSERT_EQ(r["state"], "ready");
  r = d.Step({{"set", 102}, {"value", 1}});
  for (const json& c : r["window"]["controls"]) {
    if (c["tag"] == 102) {
      EXPECT_EQ(c["value"], 1);
    }
  }
  // An unknown target is refused but leaves the dialog ready.
  r = d.Step({{"set", 9999}, {"value", 1}});
  EXPECT_EQ(r["state"], "ready");
  EXPECT_EQ(r["refused"], "target not found in the current window");
  EXPECT_EQ(d.Step({{"picture", 3000}, {"file", "/tmp/anywhere.png"}})["refused"], "not a step the page may send");

  // Control 130 raises an alert with three buttons.
  r = d.Step({{"press", 130}});
  ASSERT_EQ(r["state"], "alert");
  EXPECT_EQ(r["alert"]["buttons"].size(), 3u);
  // While the alert is up, any step other than its answer is refused.
  r = d.Step({{"set", 102}, {"value", 0}});
  EXPECT_EQ(r["state"], "alert") << "an alert takes only its answer";
  EXPECT_TRUE(r.contains("refused"));
  r = d.Step({{"answer", 2}});
  ASSERT_EQ(r["state"], "ready");
  ASSERT_EQ(r["events"].size(), 1u);
  EXPECT_EQ(r["events"][0]["alert"]["answer"], 2);

  // The options line is requested before printing, as a "Show options" action would.
  const json shown = d.Post("/api/options", "{}");
  r = d.Step({{"print", true}});
  ASSERT_EQ(r["state"], "ended");
  EXPECT_EQ(r["printed"], true);
  // The dialog counts as printed even though no job could be sent.
  EXPECT_EQ(r["job_error"], "no queue to print on");
  const std::string rest = d.Finish();

  const std::string expected = PdeHostLine(
      d.dir(), {{{"open", "TestKind"}}, {{"set", 102}, {"value", 1}}, {{"answer", 2}}, {{"press", 130}}, {{"print", true}}});
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(r["options"].get<std::string>() + "\n", expected);
  EXPECT_EQ(shown["options"].get<std::string>() + "\n", expected) << "Show options line before Print";
  EXPECT_EQ(rest, expected) << "the program prints the line after the address";
}

TEST(WebDialog, PpdThatIsNoRegularFileExitsWithUsageError) {
  TempDir dir;
  const std::string fifo = dir.Path("fifo.ppd");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // `timeout 20` bounds the run in case opening the FIFO blocks; its exit code would then fail the
  // check for status 2.
  const kq::test::ShellResult r =
      kq::test::Shell(std::string("timeout 20 ") + KQ_WEB_DIALOG + " --no-browser --ppd " + Quote(fifo));
  EXPECT_EQ(r.status, 2) << r.err;
  // No address line is printed for a rejected PPD.
  EXPECT_EQ(r.out, "");
}

}  // namespace
