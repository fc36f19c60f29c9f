// The system version value: the running system's version as one number
// (0x10A0 is 10.10), which the dialog side compares against thresholds.
#pragma once
#include <cstdint>

#include "common/system/os_version.h"

namespace kq::pde {


class SystemVersion {
 public:
  virtual ~SystemVersion() = default;
  // The version value.
  virtual int32_t Value() const = 0;
};

// A version value fixed at construction: the newest by default, any value
// for tests of older systems.
class FixedSystemVersion : public SystemVersion {
 public:
  explicit FixedSystemVersion(int32_t value = kOsVersionNewest) : value_(value) {}
  int32_t Value() const override { return value_; }

 private:
  int32_t value_;
};

// The version of the host: on a host that is not macOS, the newest value.
const SystemVersion& HostSystemVersion();

}  // namespace kq::pde
