// The dialog session core as a front end other than pde-host uses it: a
// step source that is asked for steps while a window runs modally and
// answers alerts and open-file sheets itself, events as they happen, the
// show record of the current window, and the job options.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "pde/host/session/dialog_session.h"
#include "tests/support/shell_run.h"

namespace kq::pde::host {
namespace {

using nlohmann::json;

const std::string kPpd = KQ_FIXTURES_DIR "/ppd/panel_controls.ppd";

// Remembered values go to a directory of the test's own.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", prefs_.Path("user").c_str(), 1);
    setenv("KQ_SHARED_PREFS_DIR", prefs_.Path("shared").c_str(), 1);
  }
  // A session on `ppd` or, without it, queue `printer`; the test plug-ins.
  std::unique_ptr<DialogSession> Start(const std::string& ppd, std::string* error, const std::string& printer = "") {
    DialogSetup setup;
    setup.ppdPath = ppd;
    setup.printer = printer;
    setup.pluginDir = KQ_TEST_PLUGIN_DIR;
    return DialogSession::Start(setup, error);
  }
  kq::test::TempDir prefs_;
};

// Plays a person at a front end: gives its steps one at a time, notes the
// window shown whenever it is asked for the next step, chooses button 2 of
// every alert and a fixed file in every sheet.
class PersonSource : public StepSource {
 public:
  PersonSource(DialogSession* session, std::vector<json> steps) : session_(session), steps_(std::move(steps)) {}
  std::optional<Step> Next() override {
    windows.push_back(session_->CurrentWindowRecord());
    if (next_ >= steps_.size()) return std::nullopt;
    ++next_;
    return Step{static_cast<int>(next_), steps_[next_ - 1]};
  }
  std::optional<int> AnswerAlert(const json& alert) override {
    alerts.push_back(alert);
    return 2;
  }
  std::optional<std::string> AnswerFileChooser(const FileChooserRequest& request) override {
    sheets.push_back(request);
    return "/srv/chosen.ppd";
  }
  std::vector<json> windows;
  std::vector<json> alerts;
  std::vector<FileChooserRequest> sheets;

 private:
  DialogSession* session_;
  std::vector<json> steps_;
  size_t next_ = 0;
};

json Control(const json& window, int tag) {
  for (const json& c : window["controls"]) {
    if (c["tag"] == tag) return c;
  }
  return json();
}

TEST_F(SessionTest, FrontEndPlaysStepsAnswersPromptsAndReadsRecords) {
  std::string error;
  std::unique_ptr<DialogSession> session = Start(kPpd, &error);
  ASSERT_TRUE(session) << error;
  ASSERT_EQ(session->Panels().size(), 2u);
  std::vector<json> seen;
  session->onEvent = [&](const json& e) { seen.push_back(e); };

  PersonSource person(session.get(), {{{"open", "TestKind"}},
                                      {{"press", 130}},
                                      {{"press", 132}},
                                      {{"press", 110}},
                                      {{"set", 202}, {"value", "bob"}},
                                      {{"press", "OK"}},
                                      {{"print", true}}});
  ASSERT_TRUE(session->Run(person)) << session->ErrorText();
  EXPECT_TRUE(session->Printed());

  ASSERT_EQ(person.alerts.size(), 1u);
  EXPECT_EQ(person.alerts[0]["message_key"], "Alert Question");
  EXPECT_EQ(person.sheets, (std::vector<FileChooserRequest>{{"", {"ppd", "txt"}}}));
  // Asked for a step inside the sub-window, the front end sees that window.
  ASSERT_GE(person.windows.size(), 6u);
  EXPECT_TRUE(person.windows[0].is_null());  // before any panel is shown
  EXPECT_EQ(person.windows[4]["window"], "Test Window Title");
  EXPECT_EQ(person.windows[3]["window"], "com.korvane.vq.q27.pde.TestKind");
  EXPECT_EQ(Control(person.windows[3], 131)["value"], "Answer 2");
  EXPECT_EQ(Control(person.windows[3], 133)["value"], "/srv/chosen.ppd");

  EXPECT_EQ(seen, session->Events().get<std::vector<json>>());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0]["alert"]["answer"], 2);
  EXPECT_EQ(seen[0]["line"], 2);

  std::vector<std::string> skipped;
  const OptionList options = session->JobOptions(&skipped);
  EXPECT_NE(std::find(options.begin(), options.end(),
                      std::pair<std::string, std::string>("com.korvane.vq.tqa.printsettings.PrintTypeUserNameTicketKey",
                                                          "bob")),
            options.end());
}

TEST_F(SessionTest, QueuedAnswersComeBeforeTheFrontEnds) {
  std::string error;
  std::unique_ptr<DialogSession> session = Start(kPpd, &error);
  ASSERT_TRUE(session) << error;
  PersonSource person(session.get(), {{{"open", "TestKind"}},
                                      {{"answer", 3}},
                                      {{"file", nullptr}},
                                      {{"press", 130}},
                                      {{"press", 132}},
                                      {{"show", true}}});
  ASSERT_TRUE(session->Run(person)) << session->ErrorText();
  EXPECT_TRUE(person.alerts.empty());
  EXPECT_TRUE(person.sheets.empty());
  const json shown = session->Events().back();
  EXPECT_EQ(Control(shown, 131)["value"], "Answer 3");
  EXPECT_EQ(Control(shown, 133)["value"], "");
  EXPECT_FALSE(session->Printed());
  EXPECT_TRUE(session->JobOptions(nullptr).empty());
}

struct StartCase {
  const char* name;
  const char* ppd;  // @DIR@ is a temporary directory holding a FIFO "fifo"
  const char* printer;
  const char* error;
};

class StartFails : public SessionTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartFails, WithItsReason) {
  kq::test::TempDir dir;
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  std::string ppd = GetParam().ppd;
  if (const size_t at = ppd.find("@DIR@"); at != std::string::npos) ppd.replace(at, 5, dir.path());
  setenv("CUPS_SERVER", dir.Path("no.sock").c_str(), 1);
  std::string error;
  EXPECT_FALSE(Start(ppd, &error, GetParam().printer));
  unsetenv("CUPS_SERVER");
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Setups, StartFails,
    ::testing::Values(StartCase{"Nothing", "", "", "neither a PPD file nor a queue"},
                      StartCase{"Fifo", "@DIR@/fifo", "", "not a regular file"},
                      StartCase{"Directory", "@DIR@", "", "not a regular file"},
                      StartCase{"NotAPpd", KQ_FIXTURES_DIR "/keys/test_device_2048.pub.pem", "", "cannot open the PPD"},
                      StartCase{"QueueWithoutScheduler", "", "kq-absent", "cannot fetch the PPD of queue kq-absent"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kq::pde::host
