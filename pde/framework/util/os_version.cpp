/*
 * Answers a version selector query by handing the platform version's value to the shared
 * GestaltSelect.
 */
#include "pde/framework/util/os_version.h"

namespace kq::pde {

int Gestalt_ALT(const SystemVersion& version, uint32_t selector, int32_t* result) {
  return GestaltSelect(version.Value(), selector, result);
}

}  // namespace kq::pde
