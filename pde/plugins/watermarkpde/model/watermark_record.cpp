/*
 * Builds picture records and checks each field of a record against its limits, naming the first
 * field that fails.
 */
#include "pde/plugins/watermarkpde/model/watermark_record.h"

#include <utility>

#include "common/text/utf8.h"

namespace kq::pde::watermarkpde {
namespace {

bool InUnitRange(double v) { return v >= 0 && v <= 1; }

}  // namespace

// Fields not set here keep the member defaults (72 points, 45 degrees, density 25, no offsets);
// only colour, unit and type differ from a new text record.
WatermarkRecord MakePictureRecord(std::string name, std::string shownName, std::string path, int scale) {
  WatermarkRecord r;
  r.name = std::move(name);
  r.text = std::move(shownName);
  r.imagePath = std::move(path);
  r.type = WatermarkType::Picture;
  r.red = 0;
  r.green = 0;
  r.blue = 1;
  r.alpha = 1;
  r.scale = scale;
  r.unit = OffsetUnit::Inch;
  return r;
}

bool IsPrintableAscii(std::string_view text) {
  for (char c : text) {
    // A byte above 0x7E fails whether char is signed (it reads negative, below 0x20) or unsigned.
    // An empty text passes here, so callers test emptiness themselves.
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

bool IsWatermarkName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength && IsPrintableAscii(name);
}

bool IsWatermarkText(std::string_view text) {
  return !text.empty() && text.size() <= kMaxTextLength && IsPrintableAscii(text);
}

const char* RecordProblem(const WatermarkRecord& r) {
  if (!IsWatermarkName(r.name)) return "name";
  if (r.type != WatermarkType::Text && r.type != WatermarkType::Picture) return "type";
  // A text watermark's text must be printable ASCII; a picture's shown file name need only be
  // valid UTF-8.
  if (r.type == WatermarkType::Text ? !IsWatermarkText(r.text) : !kq::text::IsValidUtf8(r.text)) return "text";
  if (r.imagePath.size() > kMaxImagePathBytes || !kq::text::IsValidUtf8(r.imagePath)) return "image path";
  if (!InUnitRange(r.red)) return "red";
  if (!InUnitRange(r.green)) return "green";
  if (!InUnitRange(r.blue)) return "blue";
  if (!InUnitRange(r.alpha)) return "alpha";
  if (!kq::text::IsValidUtf8(r.fontName)) return "font name";
  // The negated form rejects NaN as well as sizes outside 7 to 600.
  if (!(r.fontSize >= kMinFontSize && r.fontSize <= kMaxFontSize)) return "font size";
  if (r.angle < 0 || r.angle > kMaxAngle) return "angle";
  if (r.density < 0 || r.density > kMaxDensity) return "density";
  if (r.scale < 0 || r.scale > kMaxScale) return "scale";
  if (r.unit != OffsetUnit::Inch && r.unit != OffsetUnit::Millimetre) return "unit";
  return nullptr;
}

}  // namespace kq::pde::watermarkpde
