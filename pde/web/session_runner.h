// Plays a dialog session for a person at a web page. The session runs on a
// thread of its own and asks for steps as pde-host's script gives them;
// each request of the page becomes one step, and its reply is what the
// person sees once the dialog waits again: the current window, the events
// the step caused, an alert or a file sheet to answer, or the end of the
// dialog with its job. Only the session thread touches the session while
// it runs, except through WhileIdle.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "pde/host/session/dialog_session.h"

namespace kq::pde::web {

// Where a printed dialog sends its job: `files` on `queue` (no queue or no
// files: nothing is sent, the options line is still the result).
struct JobTarget {
  std::string queue;
  std::string title;
  std::vector<std::string> files;
};

class SessionRunner : public host::StepSource {
 public:
  // `idleLimit`: the dialog ends, as when the page is closed, after that
  // long without a request.
  SessionRunner(host::DialogSession& session, JobTarget job, std::chrono::seconds idleLimit);
  ~SessionRunner() override;
  SessionRunner(const SessionRunner&) = delete;
  SessionRunner& operator=(const SessionRunner&) = delete;

  // Starts the session thread.
  void Start();
  // Plays one step of the page and waits until the dialog waits for the
  // person again. The reply: {"state": "ready" | "alert" | "file" |
  // "ended", "window", "depth", "events", ["refused"], ...}. While an alert
  // or a file sheet is up, only {"answer": N} or {"file": PATH|null}
  // answers it.
  nlohmann::json Play(const nlohmann::json& step);
  // Runs `task` on the session thread while the dialog waits for a step
  // (alerts and windows it raises are answered as those of a step); the
  // reply of the state after it, with the task's result merged in; a
  // refusal while an alert or sheet is up.
  nlohmann::json RunTask(std::function<nlohmann::json()> task);
  // Runs `read` on the session while it waits for a step (not while an
  // alert or sheet is up) and returns its result; else a refusal.
  nlohmann::json WhileIdle(const std::function<nlohmann::json()>& read);
  // The reply of the state the dialog waits in.
  nlohmann::json Current();
  // Ends the dialog without printing (the page was closed).
  void Quit();
  // Waits until the dialog has ended and its job was sent.
  void WaitEnded();
  // The options line of the printed job ("" when not printed).
  std::string PrintedLine();

  std::optional<host::Step> Next() override;
  std::optional<int> AnswerAlert(const nlohmann::json& alert) override;
  std::optional<std::string> AnswerFileChooser(const FileChooserRequest& request) override;
  bool StepRefused(int line, const std::string& reason) override;

 private:
  enum class State { kBusy, kReady, kAlert, kFile, kEnded };
  void Thread();
  // Session thread: the reply that shows the current window.
  nlohmann::json ReadyReply();
  // Session thread: the events since the last reply, as the page sees them
  // (show records left out, refused texts not echoed).
  nlohmann::json NewEvents();
  // Session thread: the dialog ended; sends the job of a printed dialog.
  nlohmann::json EndReply();
  void Publish(std::unique_lock<std::mutex>& lock, nlohmann::json reply, State state);
  // What the page asks of the session thread: a step or a task.
  struct Request {
    nlohmann::json step;
    std::function<nlohmann::json()> task;
  };
  // Waits for the page's next request; false when the dialog is to end.
  bool WaitStep(std::unique_lock<std::mutex>& lock, Request* request);
  // Hands `request` to the session thread and waits for its reply.
  nlohmann::json Hand(Request request, bool onlyReady);

  host::DialogSession& session_;
  JobTarget job_;
  std::chrono::seconds idleLimit_;
  std::thread thread_;
  std::mutex playMutex_;  // one request of the page at a time
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::kBusy;
  nlohmann::json reply_;
  unsigned long replies_ = 0;
  std::optional<Request> pending_;
  bool quit_ = false;
  std::chrono::steady_clock::time_point lastRequest_;
  std::string printedLine_;
  // Session thread only.
  int line_ = 0;
  size_t eventsSent_ = 0;
  std::string refusal_;
};

}  // namespace kq::pde::web
