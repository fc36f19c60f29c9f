// Recognised lines: exact whole-line matches only.
#include "filter/ps/ps_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kq {
namespace {

// One table row: a line's text, without its line end, and the kind RecognisePsLine must give it.
struct LineCase {
  std::string text;
  PsLineKind kind;  // Other: not recognised
};

// Each recognised line appears once, then near misses: a leading or trailing space or tab, changed
// case, a prefix, an extension, an empty line and a definition that merely contains "showpage".
// "ep\0" with length 3 checks that the given length, not a terminating NUL, bounds the match.
const LineCase kLineCases[] = {
    {"ep", PsLineKind::Ep},
    {"endp", PsLineKind::Endp},
    {"showpage", PsLineKind::Showpage},
    {"bp", PsLineKind::Bp},
    {"%%EndSetup", PsLineKind::EndSetup},
    {"userdict/setpagedevice{pop}bind put", PsLineKind::SetPageDeviceOff},
    {"%%EndPageSetup", PsLineKind::EndPageSetup},
    {"%%BeginProlog", PsLineKind::BeginProlog},
    {"%%EndProlog", PsLineKind::EndProlog},
    {" ep", PsLineKind::Other},
    {"ep ", PsLineKind::Other},
    {"EP", PsLineKind::Other},
    {"e", PsLineKind::Other},
    {"", PsLineKind::Other},
    {"epp", PsLineKind::Other},
    {"/ep { grestore showpage } bind def", PsLineKind::Other},
    {"%%EndPrologue", PsLineKind::Other},
    {"%%EndSetup\t", PsLineKind::Other},
    {std::string("ep\0", 3), PsLineKind::Other},
    {"userdict/setpagedevice{pop}bind put ", PsLineKind::Other},
    {"showpagE", PsLineKind::Other},
};

TEST(PsLines, RecognisesExactWholeLinesOnly) {
  for (const LineCase& c : kLineCases) {
    const PsRecognisedLine* row = RecognisePsLine(c.text.data(), c.text.size());
    // RecognisePsLine returns null for an unrecognised line, so null is counted as Other here.
    const PsLineKind kind = row == nullptr ? PsLineKind::Other : row->kind;
    EXPECT_EQ(kind, c.kind) << "line '" << c.text << "'";
  }
}

TEST(PsLines, EventsAndPlacementFollowTheTable) {
  struct Want {
    const char* text;
    int event;
    EventPlacement placement;
  };
  // "showpage" is recognised yet raises no event: its row holds event 0 and EventPlacement::None.
  const Want wants[] = {
      {"%%BeginProlog", 13, EventPlacement::AfterLine},  {"%%EndProlog", 14, EventPlacement::BeforeLine},
      {"%%EndSetup", 16, EventPlacement::BeforeLine},
      {"userdict/setpagedevice{pop}bind put", 21, EventPlacement::BeforeLine},
      {"bp", 23, EventPlacement::AfterLine},             {"%%EndPageSetup", 24, EventPlacement::AfterLine},
      {"ep", 27, EventPlacement::BeforeLine},            {"endp", 28, EventPlacement::BeforeLine},
      {"showpage", 0, EventPlacement::None},
  };
  for (const Want& w : wants) {
    const PsRecognisedLine* row = RecognisePsLine(w.text, strlen(w.text));
    // A null row ends the test here, because the fields checked below would be read through it.
    ASSERT_NE(row, nullptr) << w.text;
    EXPECT_EQ(row->event, w.event) << w.text;
    EXPECT_EQ(row->placement, w.placement) << w.text;
  }
}

}  // namespace
}  // namespace kq
