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
