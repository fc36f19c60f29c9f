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
  if (BundleSlot() == nullptr) BundleSlot() = bundle;
  return true;
}

}  // namespace kq::pde
