// Alerts, the system beep and modal windows.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kq::pde {

class Alerts {
 public:
  virtual ~Alerts() = default;
  // Shows a modal alert with one button; returns when it is dismissed.
  virtual void ShowAlert(std::string_view message, std::string_view informative,
                         std::string_view button) = 0;
  // Sounds the system beep.
  virtual void Beep() = 0;
};

// Records alerts and beeps.
class HeadlessAlerts : public Alerts {
 public:
  struct Alert {
    std::string message, informative, button;
    bool operator==(const Alert&) const = default;
  };
  std::vector<Alert> shown;
  int beeps = 0;
  void ShowAlert(std::string_view message, std::string_view informative,
                 std::string_view button) override;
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
