// The dialog's callback object played without a desktop: a parsed PPD, the
// print settings, a session with a printer identifier, the page format of
// the marked paper, PPD marking with acceptance through libcups, the
// platform services, and a modal-window loop handed to a driver (the
// session playing the user's steps).
#pragma once
#include <cups/ppd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pde/api/host_callback.h"
#include "pde/platform/platform.h"
#include "pde/platform/ppd_marker.h"
#include "pde/platform/print_session.h"
#include "pde/platform/print_settings.h"

namespace kq::pde::host {

class DialogCallback : public api::HostCallback {
 public:
  // `ppd` stays owned by the caller; `platform` supplies the services.
  DialogCallback(ppd_file_t* ppd, std::string printerId, std::unique_ptr<Platform> platform);

  ppd_file_t* ppdFile() override { return ppd_; }
  PrintSettings* printSettings() override { return &settings_; }
  PrintSession* printSession() override { return &session_; }
  PageFormat* pageFormat() override { return &pageFormat_; }
  // Marks through libcups; a refusal is reported to `onRefused`. The page
  // format follows PageSize markings.
  bool willChangePPDOptionKeyValue(std::string_view keyword, std::string_view choice) override;
  const PlatformServices& platform() override { return platform_->Services(); }
  int RunModal(api::WindowView& window) override;
  void EndModal(api::WindowView& window, int code) override;
  // Made by the first panel that asks, then the same map for every panel.
  std::shared_ptr<const api::ConstraintMap> DialogConstraintMap(
      const std::function<std::shared_ptr<const api::ConstraintMap>()>& make) override;

  // Called with each window run modally; it drives the window until it ends
  // or gives up (the window is then abandoned).
  std::function<void(api::WindowView&)> modalDriver;
  // Called for every refused marking.
  std::function<void(std::string_view keyword, std::string_view choice)> onRefused;
  // Code of an abandoned window.
  int cancelCode = 0;

  // The windows running modally, innermost last.
  const std::vector<api::WindowView*>& ModalStack() const { return stack_; }
  // True while `window` runs and has not been ended.
  bool IsRunning(const api::WindowView& window) const;
  HeadlessPrintSettings& Settings() { return settings_; }
  HeadlessPageFormat& Format() { return pageFormat_; }
  Platform& PlatformObject() { return *platform_; }
  // Re-reads the paper of the marked PageSize.
  void RefreshPageFormat();

 private:
  ppd_file_t* ppd_;
  HeadlessPrintSettings settings_;
  HeadlessPrintSession session_;
  HeadlessPageFormat pageFormat_;
  std::unique_ptr<Platform> platform_;
  CupsPpdMarker marker_;
  std::shared_ptr<const api::ConstraintMap> constraintMap_;
  struct Run {
    api::WindowView* window;
    bool ended = false;
    int code = 0;
  };
  std::vector<api::WindowView*> stack_;
  std::vector<Run> runs_;
};

}  // namespace kq::pde::host
