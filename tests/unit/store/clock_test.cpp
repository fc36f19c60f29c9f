// Zone text and the clock record conversions of the delayed-print clock.
#include "pde/framework/util/clock_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kq::pde {
namespace {

// One instant in each half of the year, so a northern zone and a southern zone each have one of
// them in summer.
constexpr time_t kJanuary2024 = 1704110400;  // 2024-01-01 12:00:00 GMT
constexpr time_t kJuly2024 = 1719835200;     // 2024-07-01 12:00:00 GMT
using Dst = FixedClock::Dst;

// Offsets are seconds east; the text is a sign, two hour digits and two minute digits, and zero
// gets "+".
TEST(ZoneTextTest, StandardOffsetsAsText) {
  struct Case {
    long offset;
    const char* text;
  } cases[] = {
      {9 * 3600, "+0900"},  {-5 * 3600, "-0500"},  {10 * 3600, "+1000"},         {5 * 3600 + 1800, "+0530"},
      {0, "+0000"},         {-(9 * 3600 + 1800), "-0930"}, {-10 * 3600, "-1000"}, {12 * 3600 + 2700, "+1245"},
      {-12 * 3600, "-1200"}, {14 * 3600, "+1400"}, {-1800, "-0030"}, {1800, "+0030"},
  };
  for (const Case& c : cases) {
    // A clock built with an offset and no daylight-saving arguments uses that offset unchanged.
    EXPECT_EQ(GetActualTimeZoneString(FixedClock(kJuly2024, c.offset)), c.text) << c.offset;
  }
}

TEST(ZoneTextTest, DaylightSavingShiftIsTakenOff) {
  // Central Europe in summer, Sydney in January: the standard offset is shown.
  EXPECT_EQ(GetActualTimeZoneString(FixedClock(kJuly2024, 3600, 3600, Dst::kNorthern)), "+0100");
  EXPECT_EQ(GetActualTimeZoneString(FixedClock(kJanuary2024, 36000, 3600, Dst::kSouthern)), "+1000");
  // Even at instant 0, which is northern winter, the clock's 3600-second shift is returned, so the
  // value describes the zone, not whether that instant is in summer time; no shift given reads
  // back as 0.
  EXPECT_EQ(GetActualDSTSecondOffset(FixedClock(0, 3600, 3600, Dst::kNorthern)), 3600);
  EXPECT_EQ(GetActualDSTSecondOffset(FixedClock(0, 36000, 1800, Dst::kSouthern)), 1800);
  EXPECT_EQ(GetActualDSTSecondOffset(FixedClock(0, 32400)), 0);
}

TEST(ZoneTextTest, SystemZones) {
  // The value is copied because a later setenv may invalidate the pointer getenv returned.
  const char* old = getenv("TZ");
  const std::string saved = old != nullptr ? old : "";
  struct Case {
    const char* zone;
    const char* text;
  } cases[] = {{"Asia/Tokyo", "+0900"}, {"America/New_York", "-0500"}, {"Australia/Sydney", "+1000"},
               {"Asia/Kolkata", "+0530"}, {"Europe/Berlin", "+0100"}};
  for (const Case& c : cases) {
    setenv("TZ", c.zone, 1);
    // tzset is called after each change because the C library reads TZ only then.
    tzset();
    // Each expected text is the zone's standard offset, so the check does not depend on the season
    // the test runs in.
    EXPECT_EQ(GetActualTimeZoneString(SystemClock()), c.text) << c.zone;
  }
  // TZ is unset again if it was unset before, so later tests see the environment they started
  // with.
  if (old != nullptr) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(ClockRecordTest, RecordToDateText) {
  LongDateRec rec;
  // The record carries only hour and minute, held in fields 4 and 5 as checked below; the day in
  // the text is filled in by the conversion.
  rec.hour() = 8;
  rec.minute() = 5;
  const FixedClock tokyo(kJuly2024, 9 * 3600);
  EXPECT_EQ(ConvertLongDateToNSDate(rec, tokyo), "2001-01-01 08:05:00 +0900");
  // A third argument of 11 cuts the text to its date part.
  EXPECT_EQ(ConvertLongDateToNSDate(rec, tokyo, 11), "2001-01-01");
  EXPECT_EQ(rec.fields[4], 8);
  EXPECT_EQ(rec.fields[5], 5);
}

TEST(ClockRecordTest, DateTextIsReadAsAPointInTime) {
  // 08:05 at +0900 is nine hours before 08:05 GMT, so 55 minutes before the base instant:
  // 978307200 - 3300.
  EXPECT_EQ(DateFromText("2001-01-01 08:05:00 +0900"), 978307200 - 55 * 60);  // 2000-12-31 23:05 GMT
  EXPECT_EQ(DateFromText("2001-01-01 00:00:00 +0000"), 978307200);
  // A negative zone adds its offset: 5 h 30 min is 19800 seconds.
  EXPECT_EQ(DateFromText("2001-01-01 00:00:00 -0530"), 978307200 + 19800);
  // Each bad text breaks one part of the form: empty, no zone, month 13, hour 24, a "T" separator,
  // a non-digit in the zone.
  for (const char* bad : {"", "2001-01-01 08:05:00", "2001-13-01 08:05:00 +0900", "2001-01-01 24:00:00 +0900",
                          "2001-01-01T08:05:00 +0900", "2001-01-01 08:05:00 +09a0"}) {
    EXPECT_FALSE(DateFromText(bad).has_value()) << bad;
  }
}

TEST(ClockRecordTest, RoundTripKeepsHourAndMinuteInEveryZone) {
  const FixedClock clocks[] = {
      FixedClock(kJuly2024, 9 * 3600),
      FixedClock(kJuly2024, -5 * 3600, 3600, Dst::kNorthern),
      FixedClock(kJanuary2024, 10 * 3600, 3600, Dst::kSouthern),  // DST on 2001-01-01 too
      FixedClock(kJuly2024, 5 * 3600 + 1800),
      FixedClock(kJuly2024, -(9 * 3600 + 1800)),
  };
  // The return conversion takes a system version, so the round trip is checked for a default
  // version and one built from a fixed value.
  const FixedSystemVersion newest, mavericks(0x1095);
  for (const FixedClock& clock : clocks) {
    for (const SystemVersion* version : {static_cast<const SystemVersion*>(&newest),
                                         static_cast<const SystemVersion*>(&mavericks)}) {
      // Hours 0 and 23 sit at the day's edges, where a wrong offset would carry the time into
      // another day; minute 59 shows minutes survive too.
      for (int hour : {0, 8, 13, 23}) {
        LongDateRec rec;
        rec.hour() = static_cast<int16_t>(hour);
        rec.minute() = 59;
        // Record to text, text to instant, instant back to record, all with the same clock.
        const auto date = DateFromText(ConvertLongDateToNSDate(rec, clock));
        ASSERT_TRUE(date.has_value());
        LongDateRec back;
        ConvertNSDateToLongDate(*date, clock, *version, &back);
        EXPECT_EQ(back.hour(), hour) << GetActualTimeZoneString(clock);
        EXPECT_EQ(back.minute(), 59);
      }
    }
  }
}

// The chosen time comes back unchanged in zones with daylight saving, on
// either side of the equator and with a half-hour offset, whatever the
// season today: the time is read at the standard offset it was written with,
// not at the wall-clock offset of 2001-01-01 (which in a southern zone is
// summer time and would move the hour).
TEST(ClockRecordTest, RoundTripKeepsTheChosenTimeInRealDaylightSavingZones) {
  const char* saved = getenv("TZ");
  const std::string previous = saved != nullptr ? saved : "";
  // Both hemispheres, and a zone whose standard offset includes half an hour, with the real rules
  // of the system clock.
  for (const char* zone : {"Australia/Sydney", "America/New_York", "America/St_Johns", "Europe/Berlin"}) {
    setenv("TZ", zone, 1);
    tzset();
    const SystemClock clock;
    const FixedSystemVersion newest;
    for (int hour : {0, 1, 2, 3, 12, 23}) {
      LongDateRec rec;
      rec.hour() = static_cast<int16_t>(hour);
      rec.minute() = 30;
      const auto date = DateFromText(ConvertLongDateToNSDate(rec, clock));
      ASSERT_TRUE(date.has_value()) << zone;
      LongDateRec back;
      ConvertNSDateToLongDate(*date, clock, newest, &back);
      EXPECT_EQ(back.hour(), hour) << zone;
      EXPECT_EQ(back.minute(), 30) << zone;
    }
  }
  // TZ is restored or unset as in the other zone test.
  if (saved != nullptr) setenv("TZ", previous.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace kq::pde
