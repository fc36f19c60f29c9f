// What every plug-in's principal object shares: the process-wide bundle of
// this plug-in (the first one given) and the one exported C entry point.
#pragma once
#include "pde/api/plugin.h"

namespace kq::pde {

// The bundle this plug-in copy was given first, or null.
const Bundle* PluginBundle();

class PDEPluginBase : public api::Plugin {
 public:
  // Keeps the first bundle; later calls keep it. True.
  bool initWithBundle(const Bundle* bundle) override;
  // The entry guard every plug-in shares: panels only for the print dialog,
  // a host with a PPD and a plug-in that has its bundle; then the plug-in's
  // own panels (PanelsFor).
  std::vector<std::unique_ptr<api::Panel>> PDEPanelsForType(std::string_view type, api::HostCallback* host) final;

 protected:
  // The plug-in's panels for `host`, whose PPD is `ppd`, made with `bundle`;
  // none when the plug-in's own conditions fail.
  virtual std::vector<std::unique_ptr<api::Panel>> PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                             const Bundle* bundle) = 0;
};

}  // namespace kq::pde

// Defines the plug-in's only exported symbol: it answers the principal
// object of type `Type` for the interface version the framework was built for.
#define KQ_PDE_DEFINE_PLUGIN_ENTRY(Type)                                                                \
  extern "C" __attribute__((visibility("default"))) kq::pde::api::Plugin* KQ_PDE_PLUGIN_ENTRY_NAME(    \
      int apiVersion) {                                                                                 \
    static Type principal;                                                                              \
    return apiVersion == kq::pde::api::kPluginApiVersion ? &principal : nullptr;                        \
  }
