// The system version query of the dialog side, the same operation the
// filter carries, answered from the platform's version value.
#pragma once
#include <cstdint>

#include "common/system/os_version.h"
#include "pde/platform/system_version.h"

namespace kq::pde {

using kq::FourCC;

// Selector query: 'sysv' (whole value), 'sys1' (major, as decimal), 'sys2'
// (minor), 'sys3' (bugfix). Returns 0 and stores the result, or -1 with a
// diagnostic on stderr for an unknown selector.
int Gestalt_ALT(const SystemVersion& version, uint32_t selector, int32_t* result);

}  // namespace kq::pde
