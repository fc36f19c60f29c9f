/*
 * Finds device-setting lines in a print document and turns their halftone and curve values into
 * PJL job attribute lines. A line qualifies when it holds every halftone name or every curve name.
 * Each one- or two-digit value whose name starts five bytes before it then gives one @PJL SET
 * JOBATTR line. DeviceMarkerScan is a cheap test run first: it keeps the next TSCR or TCPR
 * position in the reader's buffer across lines.
 */
#include "filter/ps/device_settings.h"

#include <cstdio>
#include <cstring>

#include "filter/record/filter_job.h"
#include "filter/output/write_helpers.h"

namespace kq {
namespace {

constexpr std::string_view kHalftoneNames[] = {"TSCR", "GSCR", "ISCR", "TTRC", "GTRC", "ITRC"};
constexpr std::string_view kCurveNames[] = {"TCPR", "GCPR", "ICPR"};
constexpr size_t kNameLength = 4;
// The name ends this many bytes before the value ("TSCR=64": name at p-5..p-2).
constexpr size_t kNameOffset = 5;
constexpr size_t kAttributeLineLimit = 99;

template <size_t N>
bool HoldsAll(std::string_view line, const std::string_view (&names)[N]) {
  for (std::string_view name : names) {
    if (line.find(name) == std::string_view::npos) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only the device-setting attributes may be set from the document.
bool IsDeviceSettingName(std::string_view name) {
  for (std::string_view known : kHalftoneNames) {
    if (name == known) return true;
  }
  for (std::string_view known : kCurveNames) {
    if (name == known) return true;
  }
  return false;
}

// Start of the first "TSCR" or "TCPR" in [from, end), or end. Both hold a
// 'C', which memchr finds quickly; its neighbours decide.
const char* FindMarker(const char* from, const char* end) {
  const char* p = from;
  while (p < end) {
    const void* hit = memchr(p, 'C', static_cast<size_t>(end - p));
    if (hit == nullptr) return end;
    const char* c = static_cast<const char*>(hit);
    const size_t before = static_cast<size_t>(c - from);
    const size_t after = static_cast<size_t>(end - c) - 1;
    // The before and after counts keep the neighbour reads inside [from, end). A 'C' too close to
    // either edge is passed over.
    if (before >= 2 && after >= 1 && c[-2] == 'T' && c[-1] == 'S' && c[1] == 'R') return c - 2;
    if (before >= 1 && after >= 2 && c[-1] == 'T' && c[1] == 'P' && c[2] == 'R') return c - 1;
    p = c + 1;
  }
  return end;
}

}  // namespace

bool IsDeviceSettingLine(std::string_view line) {
  return HoldsAll(line, kHalftoneNames) || HoldsAll(line, kCurveNames);
}

std::vector<std::string> DeviceSettingAttributeLines(std::string_view line) {
  size_t digits[kDeviceSettingDigitLimit];
  size_t count = 0;
  for (size_t i = 0; i < line.size() && count < kDeviceSettingDigitLimit; ++i) {
    if (IsDigit(line[i])) digits[count++] = i;
  }
  std::vector<std::string> lines;
  for (size_t i = 0; i < count;) {
    const size_t p = digits[i];
    // Two adjacent digits form one value; otherwise a single digit does. For "TSCR=64 GSCR=7", the
    // digits at 5 and 6 give TSCR=64, and the digit at 13 gives GSCR=7, each name read from p-5.
    const size_t valueLength = (i + 1 < count && digits[i + 1] == p + 1) ? 2 : 1;
    i += valueLength;
    if (p < kNameOffset) continue;
    const std::string_view name = line.substr(p - kNameOffset, kNameLength);
    // A digit is skipped when the four bytes read as its name are not one of the nine known names.
    if (!IsDeviceSettingName(name)) continue;
    char text[kAttributeLineLimit + 1];
    // The longest line, with a four-byte name and two digits, is 28 bytes, well inside the buffer.
    snprintf(text, sizeof text, "@PJL SET JOBATTR=\"@%.*s=%.*s\"\n", static_cast<int>(name.size()), name.data(),
             static_cast<int>(valueLength), line.data() + p);
    lines.emplace_back(text);
  }
  return lines;
}

void OutputDeviceSettingAttributes(FilterJob& job, std::string_view line) {
  for (const std::string& text : DeviceSettingAttributeLines(line)) KQfputs(job.output, text.c_str(), job.output.out);
}

const char* DeviceMarkerScan::NextFrom(const LineReader& reader, const char* from) {
  // The cached position is reused while the reader's generation is unchanged and the position does
  // not lie before from. A cached end means no marker remains in the buffer.
  if (generation_ != reader.generation() || next_ == nullptr || next_ < from) {
    next_ = FindMarker(from, reader.dataEnd());
    generation_ = reader.generation();
  }
  return next_;
}

bool DeviceMarkerScan::MayHold(const LineReader& reader, const PsLine& line) {
  if (line.length < kNameLength) return false;
  // True only when a marker starts inside the line with all four of its bytes in it. For a 10-byte
  // line, the marker must start at most 6 bytes past the line's start.
  return NextFrom(reader, line.data) <= line.data + (line.length - kNameLength);
}

}  // namespace kq
