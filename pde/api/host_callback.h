// The host's callback object, as a panel sees it: the parsed PPD, the print
// settings, the print session, the page format, PPD marking with acceptance,
// the host's platform services, its modal-window loop and the dialog's
// constraint map.
#pragma once
#include <cups/ppd.h>

#include <functional>
#include <memory>
#include <string_view>

#include "pde/api/constraint_map.h"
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
  // The extended constraint map of the PPD over every option, shared by
  // every panel of every plug-in: `make` builds it for the first panel that
  // asks; the host keeps it for the dialog's life.
  virtual std::shared_ptr<const ConstraintMap> DialogConstraintMap(
      const std::function<std::shared_ptr<const ConstraintMap>()>& make) = 0;
};

}  // namespace kq::pde::api
