// Decomposition mode: device-setting lines of the document (halftone and
// curve settings such as "TSCR=64 GSCR=64 ...") become printer job
// attributes, one per number in the line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filter/ps/line_reader.h"

namespace kq {

struct FilterJob;

// At most this many digits of a line are taken into account.
inline constexpr size_t kDeviceSettingDigitLimit = 100;

// True when the line holds all six of "TSCR", "GSCR", "ISCR", "TTRC", "GTRC"
// and "ITRC", or all three of "TCPR", "GCPR" and "ICPR".
bool IsDeviceSettingLine(std::string_view line);

// The attribute lines of a device-setting line, in order: for each value
// (two adjacent digits, else one digit) the line
// "@PJL SET JOBATTR=\"@NAME=VALUE\"\n", NAME being the four bytes that end
// two bytes before the value. Only the nine device-setting names above
// (TSCR, GSCR, ISCR, TTRC, GTRC, ITRC, TCPR, GCPR, ICPR) yield a line: a value
// named otherwise, or with no four bytes before it, is skipped, so the
// document cannot set other job attributes.
std::vector<std::string> DeviceSettingAttributeLines(std::string_view line);

// Writes the attribute lines of a device-setting line to the printer stream.
void OutputDeviceSettingAttributes(FilterJob& job, std::string_view line);

// Cheap test over the read buffer for the decomposition pass: every
// device-setting line holds "TSCR" or "TCPR", so a line without either needs
// no further look. The search result is kept until the pass moves past it,
// so the buffer is scanned once, not once per line.
class DeviceMarkerScan {
 public:
  // False when the line cannot be a device-setting line.
  bool MayHold(const LineReader& reader, const PsLine& line);
  // Start of the first marker at or after `from` in the reader's buffer, or
  // the end of its data.
  const char* NextFrom(const LineReader& reader, const char* from);
  // For a LineSkip's limit: `context` is a DeviceMarkerScan. Lines that may
  // be device-setting lines are never let go by.
  static const char* SkipLimit(void* context, const LineReader& reader, const char* from) {
    return static_cast<DeviceMarkerScan*>(context)->NextFrom(reader, from);
  }

 private:
  const char* next_ = nullptr;  // start of the next marker, or the data end
  uint64_t generation_ = UINT64_MAX;
};

}  // namespace kq
