// Alerts, the system beep and modal windows.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kq::pde {

// An alert: a message with buttons and nothing else.
struct AlertRequest {
  std::string message;      // the shown texts, translated
  std::string informative;
  std::string messageKey;   // string-table key of the text that carries the message
  std::vector<std::string> args;     // texts substituted into it, in order
  std::vector<std::string> buttons;  // titles; the first is the default button
  bool operator==(const AlertRequest&) const = default;
};

class Alerts {
 public:
  virtual ~Alerts() = default;
  // Shows the alert modally; returns the button the user chose (from 1).
  virtual int RunAlert(const AlertRequest& alert) = 0;
  // An alert with one button. The message key is the text that carries the
  // message (the informative text when the message is empty) unless given.
  void ShowAlert(std::string_view message, std::string_view informative, std::string_view button,
                 std::string_view messageKey = {});
  // Sounds the system beep.
  virtual void Beep() = 0;
};

// Records alerts and beeps; an alert is answered with the next of
// `answers`, else button 1.
class HeadlessAlerts : public Alerts {
 public:
  struct Alert {
    std::string message, informative, button;
    bool operator==(const Alert&) const = default;
  };
  std::vector<Alert> shown;  // message, informative text and first button of each
  std::vector<AlertRequest> requests;
  std::deque<int> answers;
  int beeps = 0;
  int RunAlert(const AlertRequest& alert) override;
  void Beep() override { ++beeps; }
};

class ModalWindows {
 public:
  virtual ~ModalWindows() = default;
  // Runs the window named `window` modally until StopModal is called;
  // returns the code given to StopModal.
  virtual int RunModal(std::string_view window) = 0;
  // Ends the current modal run with `code`.
  virtual void StopModal(int code) = 0;
};

// Runs modal windows without a screen: RunModal hands the window to the
// script (the user's scripted actions), which ends it through StopModal; a
// window the script does not end returns `cancelCode`.
class HeadlessModalWindows : public ModalWindows {
 public:
  std::function<void(std::string_view window)> script;
  int cancelCode = 0;
  std::vector<std::string> run;  // windows run, in order

  int RunModal(std::string_view window) override;
  void StopModal(int code) override;

 private:
  std::vector<std::pair<bool, int>> stack_;  // (stopped, code) per nested run
};

}  // namespace kq::pde
