#include "pde/platform/system_version.h"

namespace kq::pde {

const SystemVersion& HostSystemVersion() {
  // Only macOS kernels map to older values; this build runs elsewhere.
  static const FixedSystemVersion host(kOsVersionNewest);
  return host;
}

}  // namespace kq::pde
