// Clock-time conversions of the delayed-print clock and the local zone text.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "pde/platform/clock.h"
#include "pde/platform/system_version.h"

namespace kq::pde {

// Clock record: 16-bit fields era, year, month, day, hour, minute, second,
// day of week, day of year, week of year, pm and three reserved; only hour
// (field 4) and minute (field 5) are used here.
struct LongDateRec {
  int16_t fields[14] = {};
  int16_t& hour() { return fields[4]; }
  int16_t& minute() { return fields[5]; }
};

// Size in seconds of the local daylight-saving shift: the difference of the
// zone's offsets on 2005-07-01 and 2005-01-01, 12:00 GMT.
long GetActualDSTSecondOffset(const Clock& clock);

// The local standard-time offset as text: "+0900", "-0500", "+0530".
std::string GetActualTimeZoneString(const Clock& clock);

// "2001-01-01 HH:MM:00 " followed by the zone text, from the record's hour
// and minute, cut to size - 1 bytes.
std::string ConvertLongDateToNSDate(LongDateRec& record, const Clock& clock, size_t size = 256);

// Reads a date text "YYYY-MM-DD HH:MM:SS +HHMM" into a point in time.
std::optional<time_t> DateFromText(std::string_view text);

// Hour and minute of `date` into the record, read at the local standard-time
// offset (the offset the date text was written with), so that a record
// taken through ConvertLongDateToNSDate and back keeps its hour and minute.
void ConvertNSDateToLongDate(time_t date, const Clock& clock, const SystemVersion& version,
                             LongDateRec* record);

}  // namespace kq::pde
