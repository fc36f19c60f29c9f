// Where a dialog session takes the user's steps from: a script, or a front
// end that turns a person's actions into the same steps.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pde/platform/file_chooser.h"

namespace kq::pde::host {

// One step: a JSON object naming one action (see DialogSession), and the
// number of the line or request it came from, which its events carry.
struct Step {
  int line = 0;
  nlohmann::json body;
};

class StepSource {
 public:
  virtual ~StepSource() = default;
  // The next step, or nothing when the user has no more. Called again
  // from inside a step while a window it opened runs modally.
  virtual std::optional<Step> Next() = 0;
  // An alert appeared that no `answer` step answered: the button (from 1)
  // the user chooses, or nothing for button 1. `alert` is the alert event.
  virtual std::optional<int> AnswerAlert(const nlohmann::json& alert) {
    (void)alert;
    return std::nullopt;
  }
  // The step of `line` is one the user could not do (`reason`). True: the
  // step is refused and the dialog goes on, as an interactive front end
  // wants; false (a script): the steps end with that error.
  virtual bool StepRefused(int line, const std::string& reason) {
    (void)line;
    (void)reason;
    return false;
  }
  // An open-file sheet appeared that no `file` step answered: the chosen
  // path, or nothing to cancel it.
  virtual std::optional<std::string> AnswerFileChooser(const FileChooserRequest& request) {
    (void)request;
    return std::nullopt;
  }
};

// Steps from a list, in order.
class StepList : public StepSource {
 public:
  explicit StepList(std::vector<Step> steps) : steps_(std::move(steps)) {}
  std::optional<Step> Next() override {
    if (next_ >= steps_.size()) return std::nullopt;
    return steps_[next_++];
  }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

}  // namespace kq::pde::host
