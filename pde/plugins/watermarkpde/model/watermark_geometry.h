// Where the filter draws a text watermark: the offsets from the page centre
// and the extent of the text, in points.
#pragma once

#include "pde/platform/fonts.h"
#include "pde/plugins/watermarkpde/model/watermark_record.h"

namespace kq::pde::watermarkpde {

// The page of the job: the paper's physical size in points and the page
// orientation, 1 to 4 (2 and 4 landscape).
struct PageFormat {
  double paperWidth = 0;
  double paperHeight = 0;
  int orientation = 1;
};

// The box the filter centres on the page and its shift from the centre.
struct TextBox {
  double hOffset = 0;
  double vOffset = 0;
  double width = 0;
  double height = 0;
};

// The record's offsets in points (inch offsets in tenths of an inch for the
// inch unit, millimetre offsets otherwise), each kept one point inside the
// page's half extent in its direction.
void WatermarkOffsets(const WatermarkRecord& record, const PageFormat& page, double& h, double& v);

// The offsets and the extent of the record's text, measured at the integer
// part of its font size in the measuring font of its font's row (Courier's
// row for a font the table does not know), or in the fallback font when
// that one is not installed. The measure is the printed extent: the
// measuring fonts resolve to fonts with the printer fonts' metrics, so the
// table's desktop ratios are not applied.
TextBox TextWatermarkBox(const WatermarkRecord& record, const PageFormat& page, const Fonts& fonts);

}  // namespace kq::pde::watermarkpde
