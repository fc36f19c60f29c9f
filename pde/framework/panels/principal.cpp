/*
 * Keeps one bundle per process in a function-local static and lets PDEPanelsForType make panels
 * only once that bundle is set. initWithBundle must therefore run before any panels can be made.
 */
#include "pde/framework/panels/principal.h"

namespace kq::pde {
namespace {

const Bundle*& BundleSlot() {
  static const Bundle* bundle = nullptr;
  return bundle;
}

}  // namespace

const Bundle* PluginBundle() { return BundleSlot(); }

bool PDEPluginBase::initWithBundle(const Bundle* bundle) {
  // A null bundle leaves the slot empty, so a later call can still fill it. A non-null bundle is
  // never replaced.
  if (BundleSlot() == nullptr) BundleSlot() = bundle;
  return true;
}

std::vector<std::unique_ptr<api::Panel>> PDEPluginBase::PDEPanelsForType(std::string_view type,
                                                                         api::HostCallback* host) {
  // Every failed condition gives an empty list, and PanelsFor is not called.
  if (type != api::kPrintDialogType || host == nullptr || host->ppdFile() == nullptr || PluginBundle() == nullptr)
    return {};
  return PanelsFor(host, host->ppdFile(), PluginBundle());
}

}  // namespace kq::pde
