/*
 * Builds the two host setups: Headless fills every service slot with a self-contained
 * implementation, and Linux starts from that and replaces some of them. Bind has to run after any
 * slot is replaced, because the services record holds raw pointers that would otherwise still
 * point at the objects the unique_ptr assignment just destroyed.
 */
#include "pde/platform/platform.h"

namespace kq::pde {

void Platform::Bind() {
  services_.preferences = preferences.get();
  services_.identity = identity.get();
  services_.clock = clock.get();
  services_.helpViewer = helpViewer.get();
  services_.alerts = alerts.get();
  services_.fonts = fonts.get();
  services_.images = images.get();
  services_.systemVersion = systemVersion.get();
  services_.fileChooser = fileChooser.get();
}

std::unique_ptr<Platform> Platform::Headless() {
  auto p = std::make_unique<Platform>();
  p->preferences = std::make_unique<MemoryPreferences>();
  p->identity = std::make_unique<HeadlessIdentity>();
  p->clock = std::make_unique<FixedClock>(0, 0);
  p->helpViewer = std::make_unique<HeadlessHelpViewer>();
  p->alerts = std::make_unique<HeadlessAlerts>();
  p->fonts = std::make_unique<HeadlessFonts>();
  p->images = std::make_unique<StandardImageIO>();
  p->systemVersion = std::make_unique<FixedSystemVersion>();
  p->fileChooser = std::make_unique<HeadlessFileChooser>();
  p->Bind();
  return p;
}

std::unique_ptr<Platform> Platform::Linux() {
  // Starting from Headless leaves the help viewer, alerts, image reader and file chooser as set up
  // there; only the five slots below change.
  auto p = Headless();
  p->preferences = std::make_unique<FilePreferences>(FilePreferences::ForCurrentUser());
  p->identity = std::make_unique<LinuxIdentity>();
  p->clock = std::make_unique<SystemClock>();
  p->fonts = std::make_unique<LinuxFonts>();
  p->systemVersion = std::make_unique<FixedSystemVersion>(HostSystemVersion().Value());
  p->Bind();
  return p;
}

}  // namespace kq::pde
