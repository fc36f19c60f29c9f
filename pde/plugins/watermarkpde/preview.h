// The editor's preview: a miniature page with the watermark as the editor's
// fields describe it, the text rendered in its font at the page's scale,
// turned by its angle and moved by its offsets, or the picture at a fifth of
// its scale.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "pde/api/drawing.h"
#include "pde/framework/controls/base_control.h"
#include "pde/platform/fonts.h"
#include "pde/platform/images.h"

namespace kq::pde::watermarkpde {

// The view's size in points: room for the landscape page.
inline constexpr int kPreviewWidth = 240;
inline constexpr int kPreviewHeight = 170;

// What the preview draws, read from the editor's fields.
struct PreviewSource {
  bool picture = false;
  int orientation = 1;
  double paperExtent = 0;  // the paper's horizontal extent in points
  std::string text;
  std::string font;  // the measuring font
  int size = 72;
  int angle = 0;
  double red = 0, green = 0, blue = 0;
  int density = 100;
  int scale = 100;       // picture: percent
  int hOffset = 0;       // tenths of an inch
  int vOffset = 0;
  int hMax = 0;          // the offsets' limits
  int vMax = 0;
  const Image* image = nullptr;  // the picture
};

// The drawing the source gives: the miniature page, the preview font size,
// the origin of the watermark on the page (from the page's centre, y up)
// and the uniform scale.
struct PreviewLayout {
  int pageWidth = 120;
  int pageHeight = 150;
  int previewSize = 2;
  double originX = 0;
  double originY = 0;
  double scale = 1;
};

// Lays the source out; `fonts` measures the text.
PreviewLayout LayOutPreview(const PreviewSource& source, const Fonts& fonts);

class WatermarkPreview : public BaseControlEMF, public api::Drawing {
 public:
  void CreateControl(api::Widget* widget, std::function<PreviewSource()> source);
  void setTargetandAction() override {}

  int Width() const override { return kPreviewWidth; }
  int Height() const override { return kPreviewHeight; }
  std::vector<api::DrawnCell> Cells() const override { return {}; }
  std::string Description() const override;
  bool Paint(Image* image) const override;
  api::ControlView View() const override;

 private:
  const Fonts& PreviewFonts() const;
  std::function<PreviewSource()> source_;
};

}  // namespace kq::pde::watermarkpde
