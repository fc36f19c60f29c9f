/*
 * Answers the time and zone from the system's local time, or from fixed numbers for tests.
 */
#include "pde/platform/clock.h"

namespace kq::pde {

time_t SystemClock::Now() const { return time(nullptr); }

long SystemClock::OffsetFromGmt(time_t t) const {
  struct tm local;
  // If conversion fails, the offset reads as 0 and daylight saving as off.
  if (localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

bool SystemClock::IsDaylightSaving(time_t t) const {
  struct tm local;
  if (localtime_r(&t, &local) == nullptr) return false;
  return local.tm_isdst > 0;
}

bool FixedClock::IsDaylightSaving(time_t t) const {
  if (dst_ == Dst::kNone) return false;
  struct tm utc;
  if (gmtime_r(&t, &utc) == nullptr) return false;
  // tm_mon counts from 0 and is taken in UTC, so 3 to 8 is April to September.
  const bool summerMonths = utc.tm_mon >= 3 && utc.tm_mon <= 8;  // April to September
  return dst_ == Dst::kNorthern ? summerMonths : !summerMonths;
}

long FixedClock::OffsetFromGmt(time_t t) const {
  // Offset 3600 with shift 3600, northern, in July gives 7200.
  return standardOffset_ + (IsDaylightSaving(t) ? dstShift_ : 0);
}

}  // namespace kq::pde
