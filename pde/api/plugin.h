// The principal object of a plug-in and the one C entry point that hands it
// to the host. A plug-in is a shared object whose every other symbol is
// hidden, so plug-ins built from the same framework never clash.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "pde/api/host_callback.h"
#include "pde/api/panel.h"
#include "pde/platform/bundle.h"

namespace kq::pde::api {

// Version of this interface; the entry point answers null for another.
inline constexpr int kPluginApiVersion = 1;

// Dialog type of the print dialog.
inline constexpr const char* kPrintDialogType = "BDB091F4-E57F-11D3-B5CC-0050E4603277";

// Name of the exported entry point.
inline constexpr const char* kPluginEntrySymbol = "kq_pde_plugin_principal";

class Plugin {
 public:
  virtual ~Plugin() = default;
  // Keeps the plug-in's bundle; the first bundle given stays. True.
  virtual bool initWithBundle(const Bundle* bundle) = 0;
  // The panels for dialog `type`, each made with `host` as its callback
  // object; none without a PPD or when the plug-in's conditions fail.
  virtual std::vector<std::unique_ptr<Panel>> PDEPanelsForType(std::string_view type, HostCallback* host) = 0;
};

// Signature of the entry point: the principal object (owned by the plug-in)
// for interface `apiVersion`, or null.
using PluginEntry = Plugin* (*)(int apiVersion);

}  // namespace kq::pde::api

// Declares the entry point a plug-in defines with KQ_PDE_DEFINE_ENTRY.
#define KQ_PDE_PLUGIN_ENTRY_NAME kq_pde_plugin_principal
