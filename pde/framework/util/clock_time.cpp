/*
 * Converts between a clock record's hour and minute and date texts with a numeric zone, asking the
 * Clock for offsets from GMT. Both directions use the standard-time offset: StandardOffset takes
 * off the daylight-saving shift measured by GetActualDSTSecondOffset. Text produced by
 * ConvertLongDateToNSDate and read back through DateFromText and ConvertNSDateToLongDate therefore
 * lands on the same hour and minute. DateFromText parses the fixed-width text without the Clock.
 */
#include "pde/framework/util/clock_time.h"

#include <cstdio>

namespace kq::pde {
namespace {

constexpr time_t kJanuary2005 = 1104580800;  // 2005-01-01 12:00:00 GMT
constexpr time_t kJuly2005 = 1120219200;     // 2005-07-01 12:00:00 GMT

// The standard-time offset in force now: the daylight-saving shift taken off
// while daylight-saving time is in effect.
long StandardOffset(const Clock& clock) {
  const time_t now = clock.Now();
  long offset = clock.OffsetFromGmt(now);
  // While daylight-saving time is in effect, the current offset includes the shift. An offset of
  // 7200 with a 3600 shift gives 3600.
  if (clock.IsDaylightSaving(now)) offset -= GetActualDSTSecondOffset(clock);
  return offset;
}

int TwoDigits(std::string_view text, size_t pos) {
  // Answers -1 for text that is too short or not two digits, and every caller treats -1 as
  // invalid. "07" gives 7.
  if (pos + 2 > text.size()) return -1;
  const char a = text[pos], b = text[pos + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

long GetActualDSTSecondOffset(const Clock& clock) {
  // A winter and a summer instant of one year cover both hemispheres. The absolute value keeps the
  // shift positive either way, and a zone without daylight saving gives 0.
  const long shift = clock.OffsetFromGmt(kJuly2005) - clock.OffsetFromGmt(kJanuary2005);
  return shift < 0 ? -shift : shift;
}

std::string GetActualTimeZoneString(const Clock& clock) {
  const long offset = StandardOffset(clock);
  const long magnitude = offset < 0 ? -offset : offset;
  // Always a sign and four digits, also under one hour ("-0030").
  char text[32];
  // An offset of -19800 gives magnitude 19800, 5 hours and 30 minutes, so "-0530". The %100 holds
  // the hours to two digits.
  snprintf(text, sizeof text, "%c%02ld%02ld", offset < 0 ? '-' : '+', magnitude / 3600 % 100, magnitude % 3600 / 60);
  return text;
}

std::string ConvertLongDateToNSDate(LongDateRec& record, const Clock& clock, size_t size) {
  char text[64];
  // The date part is fixed and the seconds are always 00; only hour and minute come from the
  // record.
  snprintf(text, sizeof text, "2001-01-01 %02d:%02d:00 %s", record.hour(), record.minute(),
           GetActualTimeZoneString(clock).c_str());
  std::string out(text);
  // A size of 0 gives an empty text. Otherwise the text is cut to at most size-1 bytes, as if it
  // had to fit a C buffer with its terminator.
  if (size == 0) return {};
  if (out.size() > size - 1) out.resize(size - 1);
  return out;
}

std::optional<time_t> DateFromText(std::string_view text) {
  // 0123456789012345678901234
  // YYYY-MM-DD HH:MM:SS +HHMM
  if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || text[19] != ' ' || (text[20] != '+' && text[20] != '-')) {
    return std::nullopt;
  }
  const int century = TwoDigits(text, 0), yy = TwoDigits(text, 2);
  const int month = TwoDigits(text, 5), day = TwoDigits(text, 8);
  const int hour = TwoDigits(text, 11), minute = TwoDigits(text, 14), second = TwoDigits(text, 17);
  const int zoneHours = TwoDigits(text, 21), zoneMinutes = TwoDigits(text, 23);
  // Seconds up to 60 admit a leap second. The zone hours are limited only by being two digits.
  if (century < 0 || yy < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60 || zoneHours < 0 || zoneMinutes < 0 ||
      zoneMinutes > 59) {
    return std::nullopt;
  }
  struct tm tm = {};
  tm.tm_year = century * 100 + yy - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  const time_t asUtc = timegm(&tm);
  // The zone is subtracted to reach UTC: "12:00:00 +0900" gives the 12:00 UTC value minus 32400
  // seconds, which is 03:00 UTC.
  const long zone = (zoneHours * 3600L + zoneMinutes * 60L) * (text[20] == '-' ? -1 : 1);
  return asUtc - zone;
}

void ConvertNSDateToLongDate(time_t date, const Clock& clock, const SystemVersion& version,
                             LongDateRec* record) {
  if (record == nullptr) return;
  // Adding the standard offset and reading the result with gmtime_r gives local standard
  // wall-clock time, whatever the process's own time zone.
  const time_t shifted = date + StandardOffset(clock);
  struct tm tm;
  if (gmtime_r(&shifted, &tm) == nullptr) return;
  char text[64];
  size_t hourAt, minuteAt;
  // Masking off the low four bits ignores the last digit field. Every version whose higher fields
  // equal kOsVersion10_9 takes the time-only format.
  if ((version.Value() & 0xFFF0) == kOsVersion10_9) {
    strftime(text, sizeof text, "%H:%M:%S", &tm);  // characters 1-2 and 4-5
    hourAt = 0;
    minuteAt = 3;
  } else {
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);  // characters 12-13 and 15-16
    hourAt = 11;
    minuteAt = 14;
  }
  const std::string_view view(text);
  // Hour and minute are read back from their known positions in either format. A failed read
  // leaves the record untouched.
  const int hour = TwoDigits(view, hourAt), minute = TwoDigits(view, minuteAt);
  if (hour < 0 || minute < 0) return;
  record->hour() = static_cast<int16_t>(hour);
  record->minute() = static_cast<int16_t>(minute);
}

}  // namespace kq::pde
