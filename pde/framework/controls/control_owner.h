// What a control needs from the panel or sub-window that owns it.
#pragma once
#include <cups/ppd.h>

#include <string>

#include "pde/api/host_callback.h"
#include "pde/framework/ppd/xppd.h"
#include "pde/platform/bundle.h"
#include "pde/platform/platform.h"
#include "pde/platform/print_settings.h"

namespace kq::pde {

class BaseControlEMF;

class ControlOwner {
 public:
  virtual ~ControlOwner() = default;
  // The first control with widget tag `id`: the controls, the installable
  // controls, then the sub-windows; null when absent.
  virtual BaseControlEMF* GetPanelControl(int id) = 0;
  virtual PrintSettings* GetCurrentPMPrintSettings() = 0;
  virtual ppd_file_t* GetCurrentPPD() = 0;
  virtual const XPPDMap* Getxppd() = 0;
  virtual api::HostCallback* GetCurrentPDECallbackObj() = 0;
  virtual const Bundle* GetPDEBundleRef() = 0;
  // Identifier of the current printer ("" without one).
  virtual std::string GetCurrentPrinterString() = 0;
  // Name of the string table for translations.
  virtual std::string GetLocalizeTableName() = 0;
  // The host's services (headless ones without a host).
  virtual const PlatformServices& Services() = 0;
  // Refreshes the conflict marks of every control of the panel.
  virtual void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) = 0;
};

}  // namespace kq::pde
