// The lines of a document that the PostScript pass recognises (whole-line,
// exact matches), with the event each raises and where it is raised.
#pragma once
#include <cstddef>
#include <string_view>

#include "filter/features/hooks.h"

namespace kq {

enum class PsLineKind : unsigned char {
  Other,
  Ep,               // "ep": page end, counted, cancellation point, page log
  Endp,             // "endp": page end, counted, cancellation point
  Showpage,         // "showpage": cancellation point only
  Bp,               // "bp"
  EndSetup,         // "%%EndSetup"
  SetPageDeviceOff, // "userdict/setpagedevice{pop}bind put"
  EndPageSetup,     // "%%EndPageSetup"
  BeginProlog,      // "%%BeginProlog"
  EndProlog,        // "%%EndProlog" (event on the first occurrence only)
};

// Where an event is raised relative to the writing of its line.
enum class EventPlacement : unsigned char { None, BeforeLine, AfterLine };

struct PsRecognisedLine {
  std::string_view text;
  PsLineKind kind;
  int event;  // 0: none
  EventPlacement placement;
};

inline constexpr PsRecognisedLine kPsRecognisedLines[] = {
    {"ep", PsLineKind::Ep, kPsEventEp, EventPlacement::BeforeLine},
    {"bp", PsLineKind::Bp, kPsEventBp, EventPlacement::AfterLine},
    {"endp", PsLineKind::Endp, kPsEventEndp, EventPlacement::BeforeLine},
    {"showpage", PsLineKind::Showpage, 0, EventPlacement::None},
    {"%%EndSetup", PsLineKind::EndSetup, kPsEventEndSetup, EventPlacement::BeforeLine},
    {"%%EndProlog", PsLineKind::EndProlog, kPsEventEndProlog, EventPlacement::BeforeLine},
    {"%%BeginProlog", PsLineKind::BeginProlog, kPsEventBeginProlog, EventPlacement::AfterLine},
    {"%%EndPageSetup", PsLineKind::EndPageSetup, kPsEventEndPageSetup, EventPlacement::AfterLine},
    {"userdict/setpagedevice{pop}bind put", PsLineKind::SetPageDeviceOff, kPsEventSetPageDeviceOff,
     EventPlacement::BeforeLine},
};

inline constexpr size_t kPsShortestRecognised = 2;
inline constexpr size_t kPsLongestRecognised = 35;  // "userdict/setpagedevice{pop}bind put"

// The bytes a line must begin with for a pass to look at it: those of the
// recognised lines, and the % of every comment.
inline constexpr std::string_view kPsLineFirstBytes = "ebs%u";

constexpr bool IsPsLineFirstByte(char c) { return c == 'e' || c == 'b' || c == 's' || c == '%' || c == 'u'; }

// Cheap first test, inlined into the passes' loops: false when the line's
// length or first byte rules out every recognised line.
constexpr bool MayBeRecognised(const char* data, size_t length) {
  if (length - kPsShortestRecognised > kPsLongestRecognised - kPsShortestRecognised) return false;
  return IsPsLineFirstByte(data[0]);
}

// Embedded documents (an EPS placed on a page) are framed by these comments;
// their structure belongs to them, not to the document, so nothing is
// inserted inside them. A line opens or closes one when it begins with its
// comment (a name may follow).
inline constexpr std::string_view kBeginDocument = "%%BeginDocument";
inline constexpr std::string_view kEndDocument = "%%EndDocument";

// Cheap first test of the lines a pass must look at: the recognised lines
// and comments of any length (the embedded-document frames).
constexpr bool MayBeStructure(const char* data, size_t length) {
  return MayBeRecognised(data, length) || (length > kPsLongestRecognised && data[0] == '%');
}

// The table row whose text is exactly the line (terminator excluded), or
// nullptr. Length and first byte are tested before any comparison, so most
// lines cost a couple of compares.
const PsRecognisedLine* RecognisePsLine(const char* data, size_t length);

}  // namespace kq
