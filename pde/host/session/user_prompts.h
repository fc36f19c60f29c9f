// The alerts, beeps and open-file sheets of a dialog session, handed to
// whoever plays the user (the session, which answers them from the
// user's steps).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "pde/platform/alerts.h"
#include "pde/platform/file_chooser.h"

namespace kq::pde::host {

class PromptedAlerts : public Alerts {
 public:
  // Answers an alert with a button from 1; without it, button 1.
  std::function<int(const AlertRequest&)> onAlert;
  std::function<void()> onBeep;
  int RunAlert(const AlertRequest& alert) override { return onAlert ? onAlert(alert) : 1; }
  void Beep() override {
    if (onBeep) onBeep();
  }
};

class PromptedFileChooser : public FileChooser {
 public:
  // Answers a sheet with a path or nothing (cancelled); without it, cancelled.
  std::function<std::optional<std::string>(const FileChooserRequest&)> onChoose;
  std::optional<std::string> ChooseFile(const FileChooserRequest& request) override {
    return onChoose ? onChoose(request) : std::nullopt;
  }
};

}  // namespace kq::pde::host
