// Alerts and the system beep. Modal windows are run by the host callback
// (api::HostCallback::RunModal).
#pragma once
#include <deque>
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

}  // namespace kq::pde
