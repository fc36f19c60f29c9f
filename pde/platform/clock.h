// The clock and the local time zone.
#pragma once
#include <ctime>

namespace kq::pde {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current time.
  virtual time_t Now() const = 0;
  // The local zone's offset from GMT at `t`, in seconds east.
  virtual long OffsetFromGmt(time_t t) const = 0;
  // Whether daylight-saving time is in effect at `t`.
  virtual bool IsDaylightSaving(time_t t) const = 0;
};

// The system clock and the zone of the TZ setting (localtime_r).
class SystemClock : public Clock {
 public:
  time_t Now() const override;
  long OffsetFromGmt(time_t t) const override;
  bool IsDaylightSaving(time_t t) const override;
};

// A fixed clock for tests: a standard offset, and a daylight-saving shift in
// force from April to September (northern) or October to March (southern).
class FixedClock : public Clock {
 public:
  enum class Dst { kNone, kNorthern, kSouthern };
  FixedClock(time_t now, long standardOffset, long dstShift = 0, Dst dst = Dst::kNone)
      : now_(now), standardOffset_(standardOffset), dstShift_(dstShift), dst_(dst) {}
  time_t Now() const override { return now_; }
  long OffsetFromGmt(time_t t) const override;
  bool IsDaylightSaving(time_t t) const override;

 private:
  time_t now_;
  long standardOffset_;
  long dstShift_;
  Dst dst_;
};

}  // namespace kq::pde
