// The session runner in-process: a window opened by a step is the current
// window of the next replies until its OK closes it, and a dialog left
// without requests ends by itself, unprinted.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>

#include "pde/web/session_runner.h"
#include "tests/support/shell_run.h"

namespace kq::pde::web {
namespace {

using nlohmann::json;

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both variables point the remembered values at fresh temporary folders, overwriting any
    // existing settings, before the session starts and reads them.
    setenv("XDG_CONFIG_HOME", prefs_.Path("user").c_str(), 1);
    setenv("KQ_SHARED_PREFS_DIR", prefs_.Path("shared").c_str(), 1);
    host::DialogSetup setup;
    setup.ppdPath = KQ_FIXTURES_DIR "/ppd/panel_controls.ppd";
    setup.pluginDir = KQ_TEST_PLUGIN_DIR;
    std::string error;
    session_ = host::DialogSession::Start(setup, &error);
    // Fails in SetUp end the test before a null session_ can be used.
    ASSERT_TRUE(session_) << error;
  }
  kq::test::TempDir prefs_;
  std::unique_ptr<host::DialogSession> session_;
};

TEST_F(RunnerTest, AWindowIsCurrentUntilItsOkClosesIt) {
  // The 60-second limit far outlasts the test, so only the cancel ends this dialog.
  SessionRunner runner(*session_, {}, std::chrono::seconds(60));
  runner.Start();
  EXPECT_EQ(runner.Play({{"open", "TestKind"}})["depth"], 0);
  // Pressing control 110 opens a sub-window, so depth rises to 1.
  json r = runner.Play({{"press", 110}});
  EXPECT_EQ(r["depth"], 1);
  EXPECT_EQ(r["window"]["window"], "Test Window Title");
  EXPECT_EQ(runner.Play({{"open", "TestKind"}})["refused"], "open while a sub-window is open");
  EXPECT_EQ(runner.RunTask([] { return json{{"ran", true}}; })["ran"], true) << "tasks run inside a window too";
  r = runner.Play({{"press", "OK"}});
  EXPECT_EQ(r["depth"], 0);
  EXPECT_EQ(r["window"]["window"], "com.korvane.vq.q27.pde.TestKind");
  runner.Play({{"cancel", true}});
  runner.WaitEnded();
  EXPECT_EQ(runner.Current()["state"], "ended");
  EXPECT_FALSE(session_->Printed());
}

TEST_F(RunnerTest, ADialogWithoutRequestsEndsUnprinted) {
  SessionRunner runner(*session_, {}, std::chrono::seconds(1));
  runner.Start();
  runner.Play({{"open", "TestKind"}});
  const auto start = std::chrono::steady_clock::now();
  runner.WaitEnded();
  // The one-second limit is checked against 900 ms, which allows up to 100 ms of difference in the
  // timing.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_EQ(runner.Current()["printed"], false);
}

}  // namespace
}  // namespace kq::pde::web
