// The host's callback object, as a panel sees it: the parsed PPD, the print
// settings, the print session, the page format, PPD marking with acceptance,
// the host's platform services and its modal-window loop.
#pragma once
#include <cups/ppd.h>

#include <string_view>

#include "pde/api/window.h"
#include "pde/platform/platform.h"
#include "pde/platform/print_session.h"
#include "pde/platform/print_settings.h"

namespace kq::pde::api {

class HostCallback {
 public:
  virtual ~HostCallback() = default;
  // The parsed PPD of the current printer, or null without one.
  virtual ppd_file_t* ppdFile() = 0;
  virtual PrintSettings* printSettings() = 0;
  virtual PrintSession* printSession() = 0;
  virtual PageFormat* pageFormat() = 0;
  // Asks the host to mark `choice` of option `keyword`; true when it did.
  virtual bool willChangePPDOptionKeyValue(std::string_view keyword, std::string_view choice) = 0;
  // Preferences, identity, clock, alerts, help viewer and the rest.
  virtual const PlatformServices& platform() = 0;
  // Runs `window` modally; returns the code given to EndModal, or the
  // host's cancel code when the window is abandoned.
  virtual int RunModal(WindowView& window) = 0;
  // Ends the modal run of `window` with `code`.
  virtual void EndModal(WindowView& window, int code) = 0;
};

}  // namespace kq::pde::api
