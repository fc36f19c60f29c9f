/*
 * Passes work between the page's request threads and the dialog session's own thread. The session
 * thread runs the session, which calls Next, AnswerAlert and AnswerFileChooser. Each of these
 * publishes a reply and a state under mutex_, then blocks in WaitStep until a request is pending.
 * A request thread holds playMutex_, waits until the state is not kBusy, stores pending_ and waits
 * until replies_ changes. When the session returns, EndReply submits a printed job, and kEnded is
 * the last state published.
 */
#include "pde/web/session_runner.h"

#include "pde/web/cups_actions.h"

namespace kq::pde::web {
namespace {

using nlohmann::json;

// Floating-point values are rejected even when whole, so an answer of 2.0 is refused.
bool IsWholeNumber(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// True when `step` is the one key `verb`.
bool IsOnly(const json& step, const char* verb) { return step.is_object() && step.size() == 1 && step.contains(verb); }

}  // namespace

SessionRunner::SessionRunner(host::DialogSession& session, JobTarget job, std::chrono::seconds idleLimit)
    : session_(session), job_(std::move(job)), idleLimit_(idleLimit), lastRequest_(std::chrono::steady_clock::now()) {}

SessionRunner::~SessionRunner() {
  Quit();
  if (thread_.joinable()) thread_.join();
}

void SessionRunner::Start() { thread_ = std::thread([this] { Thread(); }); }

// EndReply is built before mutex_ is taken because it locks mutex_ itself to store printedLine_,
// and std::mutex is not recursive; kEnded is published only afterwards, so WaitEnded returns after
// any job was submitted.
void SessionRunner::Thread() {
  session_.Run(*this);
  json reply = EndReply();
  std::unique_lock lock(mutex_);
  Publish(lock, std::move(reply), State::kEnded);
}

json SessionRunner::EndReply() {
  json reply = {{"state", "ended"}, {"printed", session_.Printed()}, {"events", NewEvents()}};
  if (!session_.Printed()) return reply;
  std::vector<std::string> skipped;
  const std::string line = host::FormatOptionsLine(session_.JobOptions(&skipped));
  reply["options"] = line;
  reply["skipped"] = skipped;
  {
    std::lock_guard lock(mutex_);
    printedLine_ = line;
  }
  // printedLine_ is already set here, so PrintedLine still returns the options line when there is
  // no queue or no file to submit to.
  if (job_.queue.empty() || job_.files.empty()) {
    reply["job_error"] = job_.queue.empty() ? "no queue to print on" : "no file to print";
    return reply;
  }
  std::string error;
  // An id above zero means CUPS accepted the job; otherwise only the error text reaches the page.
  if (const int id = SubmitJob(job_.queue, job_.title, job_.files, line, &error); id > 0) {
    reply["job"] = id;
    reply["queue"] = job_.queue;
  } else {
    reply["job_error"] = error;
  }
  return reply;
}

// eventsSent_ advances past every event, dropped ones included, so each is looked at once. For
// example, with 5 events and eventsSent_ at 3, events 3 and 4 are considered and eventsSent_ ends
// at 5.
json SessionRunner::NewEvents() {
  const json& all = session_.Events();
  json events = json::array();
  for (; eventsSent_ < all.size(); ++eventsSent_) {
    json e = all[eventsSent_];
    if (e.contains("controls")) continue;
    if (e.contains("refused")) e["refused"].erase("text");
    events.push_back(std::move(e));
  }
  return events;
}

json SessionRunner::ReadyReply() {
  return {{"state", "ready"},
          {"window", session_.CurrentWindowRecord()},
          {"depth", session_.Callback().ModalStack().size()},
          {"events", NewEvents()}};
}

// The unused lock parameter only shows that the caller holds mutex_. A pending refusal rides on
// this one reply and is then cleared. replies_ grows on every publish so Hand can tell a new reply
// from the one already there.
void SessionRunner::Publish(std::unique_lock<std::mutex>&, json reply, State state) {
  if (!refusal_.empty()) {
    reply["refused"] = refusal_;
    refusal_.clear();
  }
  reply_ = std::move(reply);
  state_ = state;
  ++replies_;
  changed_.notify_all();
}

// line_ numbers the steps handed to the session. quit_ is checked before pending_, so a request
// that arrives after Quit is never taken.
bool SessionRunner::WaitStep(std::unique_lock<std::mutex>& lock, Request* request) {
  for (;;) {
    if (quit_) return false;
    if (pending_) {
      *request = std::move(*pending_);
      pending_.reset();
      state_ = State::kBusy;
      ++line_;
      return true;
    }
    // After a timeout, the deadline is tested again because a request thread may have moved
    // lastRequest_ forward while this thread waited. Setting quit_ makes the next pass return
    // false.
    if (changed_.wait_until(lock, lastRequest_ + idleLimit_) == std::cv_status::timeout &&
        std::chrono::steady_clock::now() >= lastRequest_ + idleLimit_ && !pending_) {
      quit_ = true;
    }
  }
}

// A task result is merged into the ready reply that follows it. For example, a task returning
// {"saved": true} yields the ready reply plus "saved".
std::optional<host::Step> SessionRunner::Next() {
  json result = json::object();
  for (;;) {
    json reply = ReadyReply();
    reply.update(result);
    std::unique_lock lock(mutex_);
    Publish(lock, std::move(reply), State::kReady);
    Request request;
    if (!WaitStep(lock, &request)) return std::nullopt;
    if (!request.task) return host::Step{line_, std::move(request.step)};
    lock.unlock();
    // mutex_ is released while the task runs because alerts or sheets it raises call AnswerAlert
    // or AnswerFileChooser, which lock mutex_ again on this thread.
    result = request.task();
  }
}

// A missing or empty "buttons" array still counts as one button. With 3 buttons, {"answer": 2}
// returns 2, while 0, 4, "2" or extra keys are refused and the alert is published again.
std::optional<int> SessionRunner::AnswerAlert(const json& alert) {
  json reply = {{"state", "alert"}, {"alert", alert}, {"events", NewEvents()}};
  const size_t buttons = std::max<size_t>(1, alert.value("buttons", json::array()).size());
  std::unique_lock lock(mutex_);
  for (;;) {
    Publish(lock, reply, State::kAlert);
    Request request;
    if (!WaitStep(lock, &request)) return std::nullopt;
    const json& step = request.step;
    if (IsOnly(step, "answer") && IsWholeNumber(step["answer"]) && step["answer"].get<long long>() >= 1 &&
        step["answer"].get<unsigned long long>() <= buttons)
      return step["answer"].get<int>();
    refusal_ = "the alert is answered with one of its buttons";
    // The events were delivered with the first publish, so the republished alert carries none.
    reply["events"] = json::array();
  }
}

std::optional<std::string> SessionRunner::AnswerFileChooser(const FileChooserRequest& request) {
  json reply = {{"state", "file"},
                {"file", {{"directory", request.directory}, {"types", request.fileTypes}}},
                {"events", NewEvents()}};
  std::unique_lock lock(mutex_);
  for (;;) {
    Publish(lock, reply, State::kFile);
    Request answer;
    if (!WaitStep(lock, &answer)) return std::nullopt;
    const json& step = answer.step;
    // Null answers the sheet with no file, which is the same nullopt returned when the dialog is
    // to end.
    if (IsOnly(step, "file") && step["file"].is_null()) return std::nullopt;
    if (IsOnly(step, "file") && step["file"].is_string()) return step["file"].get<std::string>();
    refusal_ = "the file sheet is answered with a path or null";
    reply["events"] = json::array();
  }
}

// Only the first reason given before the next Publish is kept.
bool SessionRunner::StepRefused(int, const std::string& reason) {
  if (refusal_.empty()) refusal_ = reason;
  return true;
}

json SessionRunner::Play(const json& step) { return Hand({step, nullptr}, false); }

json SessionRunner::RunTask(std::function<json()> task) { return Hand({json(), std::move(task)}, true); }

// lastRequest_ is refreshed both before and after the wait, so a long step does not count as idle
// time. If the dialog ends instead of taking the request, the kEnded publish also bumps replies_,
// so this wait still returns.
json SessionRunner::Hand(Request request, bool onlyReady) {
  std::lock_guard play(playMutex_);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return state_ != State::kBusy; });
  lastRequest_ = std::chrono::steady_clock::now();
  if (state_ == State::kEnded) return reply_;
  if (onlyReady && state_ != State::kReady) return {{"refused", "answer the alert or the file sheet first"}};
  const unsigned long before = replies_;
  pending_ = std::move(request);
  changed_.notify_all();
  changed_.wait(lock, [&] { return replies_ != before && state_ != State::kBusy; });
  lastRequest_ = std::chrono::steady_clock::now();
  return reply_;
}

// read runs on the calling thread while mutex_ is held, so the session thread, parked in WaitStep
// in state kReady, cannot wake and touch the session until read returns.
json SessionRunner::WhileIdle(const std::function<json()>& read) {
  std::lock_guard play(playMutex_);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return state_ != State::kBusy; });
  lastRequest_ = std::chrono::steady_clock::now();
  if (state_ != State::kReady) return {{"refused", "the dialog does not wait for that now"}};
  return read();
}

json SessionRunner::Current() {
  std::lock_guard play(playMutex_);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return state_ != State::kBusy; });
  lastRequest_ = std::chrono::steady_clock::now();
  return reply_;
}

// The session thread sees quit_ only in WaitStep, so a step already running finishes first.
void SessionRunner::Quit() {
  std::lock_guard lock(mutex_);
  quit_ = true;
  changed_.notify_all();
}

void SessionRunner::WaitEnded() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return state_ == State::kEnded; });
}

std::string SessionRunner::PrintedLine() {
  std::lock_guard lock(mutex_);
  return printedLine_;
}

}  // namespace kq::pde::web
