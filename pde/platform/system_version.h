// The system version value: the running system's version as one number
// (0x10A0 is 10.10), which the dialog side compares against thresholds.
#pragma once
#include <cstdint>

namespace kq::pde {

// The value of the newest system: every "newer than" test holds.
inline constexpr int32_t kSystemVersionNewest = 0x10FF;
inline constexpr int32_t kSystemVersion10_3 = 0x1030;
inline constexpr int32_t kSystemVersion10_7 = 0x1070;
inline constexpr int32_t kSystemVersion10_8 = 0x1080;
inline constexpr int32_t kSystemVersion10_9 = 0x1090;
inline constexpr int32_t kSystemVersion10_10 = 0x10A0;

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
  explicit FixedSystemVersion(int32_t value = kSystemVersionNewest) : value_(value) {}
  int32_t Value() const override { return value_; }

 private:
  int32_t value_;
};

// The version of the host: on a host that is not macOS, the newest value.
const SystemVersion& HostSystemVersion();

}  // namespace kq::pde
