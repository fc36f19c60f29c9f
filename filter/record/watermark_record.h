// The watermark settings of one job and the state of its insertions.
#pragma once
#include <cstdint>
#include <string>

#include "common/text/fixed_text.h"

namespace kq {

// Value of type for a text watermark (any other value draws nothing).
inline constexpr int32_t kWatermarkTypeText = 0;

// How the pages of this document are drawn on. Decided by the first page:
// a "bp" line before its "%%EndPageSetup" (or an "ep"/"endp" line before
// any "%%EndPageSetup") in a document whose prolog defines the save object
// that the drawing restores means the document has the page procedures and
// the watermark goes before its "ep"/"endp" lines; a "%%EndPageSetup" seen
// first, or page procedures without that save object, means it has not, and
// the watermark is drawn by the page device's EndPage procedure, installed
// at that line.
enum class WatermarkPageMode : uint8_t { Undecided, PageProcedures, EndPage };

// Insertion flags: each starts true and after an insertion becomes the
// negation of only-first, so with only-first each insertion happens once.
struct WatermarkInsertion {
  bool prolog = true;
  bool pageBegin = true;
  bool epPageEnd = true;
  bool endpPageEnd = true;
  WatermarkPageMode mode = WatermarkPageMode::Undecided;
  // Names the document's prolog defines: the drawing before "ep" restores
  // pgsave, the one before "endp" restores pm.
  bool prologDefinesPgsave = false;
  bool prologDefinesPm = false;
  // The drawing lines, made at the first drawing: the settings do not
  // change during the job, so every page gets the same lines.
  std::string drawing;
};

// The watermark settings of one job, in the order they are read. Integers
// and floats are -1 when their key is absent, texts empty.
struct PsOptionWatermark {
  FixedText<256> name;
  int32_t options = -1;
  int32_t onlyFirst = -1;
  FixedText<256> text;
  int32_t orientation = -1;
  int32_t paperHeight = -1;
  int32_t paperWidth = -1;
  int32_t type = -1;
  FixedText<256> font;
  int32_t fontSize = -1;
  float colorR = -1.0f;
  float colorG = -1.0f;
  float colorB = -1.0f;
  int32_t angle = -1;
  int32_t density = -1;
  float hOffset = -1.0f;
  float vOffset = -1.0f;
  float width = -1.0f;
  float height = -1.0f;

  WatermarkInsertion insertion;
};

}  // namespace kq
