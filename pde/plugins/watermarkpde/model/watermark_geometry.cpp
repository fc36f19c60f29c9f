/*
 * Turns a record's stored offsets into points kept inside the page, and measures its text to give
 * the box the filter centres.
 */
#include "pde/plugins/watermarkpde/model/watermark_geometry.h"

#include <cmath>

#include "pde/plugins/watermarkpde/model/font_table.h"

namespace kq::pde::watermarkpde {
namespace {

bool IsLandscape(int orientation) { return orientation == 2 || orientation == 4; }

// An offset kept one point inside -half..half.
double Clamp(double offset, double half) {
  // Keeps the offset one point inside the half extent: on a 612-point-wide page (half 306), 400
  // becomes 305 and -306 becomes -305.
  if (offset >= half) return half - 1;
  if (offset <= -half) return 1 - half;
  return offset;
}

}  // namespace

void WatermarkOffsets(const WatermarkRecord& r, const PageFormat& page, double& h, double& v) {
  const bool landscape = IsLandscape(page.orientation);
  // In landscape the page's axes swap, so the horizontal half comes from the paper height.
  const double halfH = (landscape ? page.paperHeight : page.paperWidth) / 2;
  const double halfV = (landscape ? page.paperWidth : page.paperHeight) / 2;
  if (r.unit == OffsetUnit::Inch) {
    // Inch offsets are stored in tenths of an inch: 15 gives 15 × 72 / 10 = 108 points.
    h = r.hOffsetInch * 72.0 / 10;
    v = r.vOffsetInch * 72.0 / 10;
  } else {
    h = r.hOffsetMm * 72.0 / 25.4;
    v = r.vOffsetMm * 72.0 / 25.4;
  }
  h = Clamp(h, halfH);
  v = Clamp(v, halfV);
}

TextBox TextWatermarkBox(const WatermarkRecord& r, const PageFormat& page, const Fonts& fonts) {
  TextBox box;
  WatermarkOffsets(r, page, box.hOffset, box.vOffset);
  const FontRow& row = FontRowOf(r.fontName);
  const char* font = fonts.IsAvailable(row.measuringFont) ? row.measuringFont : kFallbackMeasuringFont;
  // The size is truncated before measuring: 72.9 is measured at 72.
  const TextExtent extent = fonts.Measure(font, std::trunc(r.fontSize), r.text);
  box.width = extent.width;
  box.height = extent.height;
  return box;
}

}  // namespace kq::pde::watermarkpde
