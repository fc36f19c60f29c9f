// Everything the framework asks of its host, gathered in one place, and the
// two sets of implementations: headless (tests, dialog host) and Linux.
#pragma once
#include <memory>

#include "pde/platform/alerts.h"
#include "pde/platform/clock.h"
#include "pde/platform/file_chooser.h"
#include "pde/platform/fonts.h"
#include "pde/platform/help_viewer.h"
#include "pde/platform/identity.h"
#include "pde/platform/images.h"
#include "pde/platform/preferences.h"
#include "pde/platform/system_version.h"

namespace kq::pde {

// Host services not tied to one job. None is owned by this record.
struct PlatformServices {
  Preferences* preferences = nullptr;
  Identity* identity = nullptr;
  Clock* clock = nullptr;
  HelpViewer* helpViewer = nullptr;
  Alerts* alerts = nullptr;
  Fonts* fonts = nullptr;
  ImageIO* images = nullptr;
  const SystemVersion* systemVersion = nullptr;
  FileChooser* fileChooser = nullptr;
};

// Owns one implementation of each service and exposes them as a record.
class Platform {
 public:
  // In-memory preferences, fixed identity and clock, recording viewer,
  // alerts, the newest system version, a file chooser that cancels.
  static std::unique_ptr<Platform> Headless();
  // Preference files of the current user, the Linux identity, the system
  // clock, the machine's fonts; help and alerts stay headless.
  static std::unique_ptr<Platform> Linux();

  const PlatformServices& Services() const { return services_; }
  // Points the services record at the current objects again, after one of
  // them was replaced.
  void Bind();

  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<Identity> identity;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<HelpViewer> helpViewer;
  std::unique_ptr<Alerts> alerts;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<ImageIO> images;
  std::unique_ptr<SystemVersion> systemVersion;
  std::unique_ptr<FileChooser> fileChooser;

 private:
  PlatformServices services_;
};

}  // namespace kq::pde
