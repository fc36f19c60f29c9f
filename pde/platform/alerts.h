// Alerts and the system beep. Modal windows are run by the host callback
// (api::HostCallback::RunModal).
#pragma once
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

}  // namespace kq::pde
