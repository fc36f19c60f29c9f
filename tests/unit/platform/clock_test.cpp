// The system clock in named zones (TZ), and the fixed clock for tests.
#include "pde/platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kq::pde {
namespace {

// These two instants are half a year apart, so each zone is checked once in each season.
constexpr time_t kJanuary2024 = 1704110400;  // 2024-01-01 12:00:00 GMT
constexpr time_t kJuly2024 = 1719835200;     // 2024-07-01 12:00:00 GMT

// Sets TZ for the life of the object.
class ZoneScope {
 public:
  // The old TZ is copied into a string before setenv, because setenv may invalidate the pointer
  // getenv returned. tzset makes the C time functions take the new zone.
  explicit ZoneScope(const char* zone) {
    const char* old = getenv("TZ");
    had_ = old != nullptr;
    if (had_) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  // The old TZ is restored, or TZ is removed if it was unset. tzset then runs again so later tests
  // see the original zone.
  ~ZoneScope() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string saved_;
};

// The cases cover a zone without daylight saving, a northern one, a southern one (daylight saving
// in January), a half-hour offset and UTC. Offsets are in seconds east of GMT.
TEST(SystemClockTest, OffsetsAndDaylightSavingFollowTheZone) {
  struct Case {
    const char* zone;
    long january, july;
    bool dstJanuary, dstJuly;
  } cases[] = {
      {"Asia/Tokyo", 9 * 3600, 9 * 3600, false, false},
      {"America/New_York", -5 * 3600, -4 * 3600, false, true},
      {"Australia/Sydney", 11 * 3600, 10 * 3600, true, false},
      {"Asia/Kolkata", 5 * 3600 + 1800, 5 * 3600 + 1800, false, false},
      {"UTC", 0, 0, false, false},
  };
  for (const Case& c : cases) {
    ZoneScope zone(c.zone);
    // The clock is made only after the zone is set.
    SystemClock clock;
    EXPECT_EQ(clock.OffsetFromGmt(kJanuary2024), c.january) << c.zone;
    EXPECT_EQ(clock.OffsetFromGmt(kJuly2024), c.july) << c.zone;
    EXPECT_EQ(clock.IsDaylightSaving(kJanuary2024), c.dstJanuary) << c.zone;
    EXPECT_EQ(clock.IsDaylightSaving(kJuly2024), c.dstJuly) << c.zone;
  }
  // Now must be within 5 seconds of time(nullptr).
  EXPECT_NEAR(static_cast<double>(SystemClock().Now()), static_cast<double>(time(nullptr)), 5);
}

// The shift is added in July for the northern hemisphere and in January for the southern: 36000 +
// 3600 = 39600. The two-argument form never applies daylight saving.
TEST(FixedClockTest, ShiftAppliesInTheSeasonOfItsHemisphere) {
  const FixedClock north(kJuly2024, 3600, 3600, FixedClock::Dst::kNorthern);
  EXPECT_EQ(north.Now(), kJuly2024);
  EXPECT_EQ(north.OffsetFromGmt(kJuly2024), 7200);
  EXPECT_EQ(north.OffsetFromGmt(kJanuary2024), 3600);
  const FixedClock south(kJuly2024, 36000, 3600, FixedClock::Dst::kSouthern);
  EXPECT_EQ(south.OffsetFromGmt(kJuly2024), 36000);
  EXPECT_EQ(south.OffsetFromGmt(kJanuary2024), 39600);
  EXPECT_TRUE(south.IsDaylightSaving(kJanuary2024));
  const FixedClock none(0, -18000);
  EXPECT_FALSE(none.IsDaylightSaving(kJuly2024));
  EXPECT_EQ(none.OffsetFromGmt(kJuly2024), -18000);
}

}  // namespace
}  // namespace kq::pde
