/*
 * Lays out and paints the editor's miniature page. LayOutPreview turns a PreviewSource into the
 * page's size, the preview font size, the watermark's origin and a scale. Description and Paint
 * each pull a fresh source from the stored callback and lay it out again. Description returns the
 * result as a JSON text; Paint draws it into an RGBA image. Paint fills the page with a one-pixel
 * frame, then maps each inner pixel back into the rotated text bitmap or the scaled picture and
 * blends it.
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kq::pde::watermarkpde {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Every page is 150 points tall; only its width depends on the orientation.
constexpr int kHalfHeight = 75;

bool IsLandscape(int orientation) { return orientation == 2 || orientation == 4; }

// `text` as a JSON string.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Number(double v) {
  char text[32];
  // Four significant digits, so 0.333333 is written as 0.3333.
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// Blends `color` over the pixel at `p` with opacity `alpha` (0 to 1).
void Blend(uint8_t* p, double r, double g, double b, double alpha) {
  const double src[3] = {r, g, b};
  // Each channel becomes old×(1−alpha) + new×255×alpha, rounded; black under full red at alpha 0.5
  // gives 128.
  for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(p[i] * (1 - alpha) + src[i] * 255 * alpha));
  p[3] = 255;
}

}  // namespace

PreviewLayout LayOutPreview(const PreviewSource& s, const Fonts& fonts) {
  PreviewLayout layout;
  // A landscape page is 220 by 150 and a portrait page 120 by 150.
  const int halfWidth = IsLandscape(s.orientation) ? 110 : 60;
  layout.pageWidth = 2 * halfWidth;
  layout.pageHeight = 2 * kHalfHeight;
  if (s.picture) {
    // A picture at 100 percent is drawn at scale 0.2. It returns before any text is measured, so
    // the offsets are not used for pictures.
    layout.scale = s.scale / 500.0;
    return layout;
  }
  // Offsets map linearly onto the half page: hOffset 20 with hMax 40 on a portrait page gives 30.
  // A zero limit keeps the origin at the centre.
  layout.originX = s.hMax > 0 ? static_cast<double>(s.hOffset) * halfWidth / s.hMax : 0;
  layout.originY = s.vMax > 0 ? static_cast<double>(s.vOffset) * kHalfHeight / s.vMax : 0;
  // The page's scale: how many paper points one miniature point stands for.
  const int ratio = std::max(1, static_cast<int>(s.paperExtent / (2 * halfWidth)));
  auto width = [&](int size) { return fonts.Measure(s.font, size, s.text).width; };
  // The target is the full-size width shrunk by the page's ratio, but never below the width at
  // size 2. A 612-point portrait paper gives ratio 5 (612/120 truncated).
  const int target = std::max(static_cast<int>(width(s.size) / ratio), static_cast<int>(width(2)));
  // This is the fallback when no size brackets the target: the real size, or 2 for sizes under 3.
  layout.previewSize = s.size < 3 ? 2 : s.size;
  // This takes the first k whose width is at most the target while k+1's width reaches it. If
  // widths grow in proportion, a 72-point text at ratio 5 lands on 14.
  for (int k = 2; k < s.size; ++k) {
    if (width(k) <= target && width(k + 1) >= target) {
      layout.previewSize = k;
      break;
    }
  }
  return layout;
}

void WatermarkPreview::CreateControl(api::Widget* widget, std::function<PreviewSource()> source) {
  BaseControlEMF::CreateControl(widget);
  source_ = std::move(source);
}

const Fonts& WatermarkPreview::PreviewFonts() const {
  // Without a fonts service, a static headless set measures and renders instead for the whole
  // process.
  static const HeadlessFonts kNoFonts;
  const Fonts* fonts = Services().fonts;
  return fonts != nullptr ? *fonts : kNoFonts;
}

std::string WatermarkPreview::Description() const {
  if (!source_) return "{}";
  const PreviewSource s = source_();
  const PreviewLayout l = LayOutPreview(s, PreviewFonts());
  std::string j = "{\"page\": [" + std::to_string(l.pageWidth) + ", " + std::to_string(l.pageHeight) + "]";
  j += ", \"orientation\": " + std::to_string(s.orientation);
  j += std::string(", \"kind\": ") + (s.picture ? "\"picture\"" : "\"text\"");
  // A picture reports an empty text and font, size and angle 0, and density 100.
  j += ", \"text\": " + JsonString(s.picture ? "" : s.text);
  j += ", \"font\": " + JsonString(s.picture ? "" : s.font);
  j += ", \"size\": " + std::to_string(s.picture ? 0 : l.previewSize);
  j += ", \"angle\": " + std::to_string(s.picture ? 0 : s.angle);
  j += ", \"color\": [" + Number(s.red) + ", " + Number(s.green) + ", " + Number(s.blue) + "]";
  j += ", \"density\": " + std::to_string(s.picture ? 100 : s.density);
  j += ", \"scale\": " + Number(l.scale);
  j += ", \"origin\": [" + Number(l.originX) + ", " + Number(l.originY) + "]}";
  return j;
}

bool WatermarkPreview::Paint(Image* image) const {
  // A zero height passes this check but leaves nothing to draw.
  if (image == nullptr || image->width == 0 || !source_) return false;
  const PreviewSource s = source_();
  const PreviewLayout l = LayOutPreview(s, PreviewFonts());
  const int w = static_cast<int>(image->width);
  const int h = static_cast<int>(image->height);
  auto pixel = [&](int x, int y) { return &image->rgba[(static_cast<size_t>(y) * image->width + static_cast<size_t>(x)) * 4]; };
  // The page is centred, so a 240-wide view with a 220-wide page starts at x = 10.
  const int left = (w - l.pageWidth) / 2;
  const int top = (h - l.pageHeight) / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool frame = x >= left && x < left + l.pageWidth && y >= top && y < top + l.pageHeight;
      const bool inside = x > left && x < left + l.pageWidth - 1 && y > top && y < top + l.pageHeight - 1;
      // The page's outermost pixels are black, its inside is white and everything outside the page
      // is grey 236.
      const uint8_t v = inside ? 255 : frame ? 0 : 236;
      uint8_t* p = pixel(x, y);
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }

  TextBitmap text;
  // Empty text or a failed render leaves only the blank page, which still counts as painted.
  const bool haveText = !s.picture && !s.text.empty() && PreviewFonts().Render(s.font, l.previewSize, s.text, &text);
  const bool havePicture = s.picture && s.image != nullptr && s.image->width > 0 && l.scale > 0;
  if (!haveText && !havePicture) return true;
  const double angle = s.angle * kPi / 180;
  const double c = std::cos(angle);
  const double sn = std::sin(angle);
  // Density is clamped to 0–100 and becomes an opacity from 0 to 1; it is only used for text.
  const double alpha = std::clamp(s.density, 0, 100) / 100.0;
  // Every pixel inside the page looks up the point of the watermark it shows.
  for (int y = top + 1; y < top + l.pageHeight - 1; ++y) {
    for (int x = left + 1; x < left + l.pageWidth - 1; ++x) {
      // Distances are taken from the pixel's centre to the watermark's origin, with y turned to
      // point up.
      const double dx = x + 0.5 - (w / 2.0 + l.originX);
      const double dy = (h / 2.0 - l.originY) - (y + 0.5);  // y up
      if (haveText) {
        // Rotating by minus the angle finds the bitmap point, so the text shows turned
        // counter-clockwise by a positive angle.
        const double ux = dx * c + dy * sn + text.width / 2.0;
        const double uy = -dx * sn + dy * c + text.height / 2.0;
        const int col = static_cast<int>(std::floor(ux));
        // Bitmap rows run top-down, so the row index is flipped against the upward y.
        const int row = text.height - 1 - static_cast<int>(std::floor(uy));
        if (col < 0 || col >= text.width || row < 0 || row >= text.height) continue;
        const uint8_t ink = text.coverage[static_cast<size_t>(row) * static_cast<size_t>(text.width) + static_cast<size_t>(col)];
        if (ink != 0) Blend(pixel(x, y), s.red, s.green, s.blue, ink / 255.0 * alpha);
      } else {
        // Dividing by the scale enlarges the lookup: at scale 0.2, ten pixels right of the origin
        // read picture column centre + 50.
        const double ux = dx / l.scale + s.image->width / 2.0;
        const double uy = s.image->height / 2.0 - dy / l.scale;
        const auto col = static_cast<int64_t>(std::floor(ux));
        const auto row = static_cast<int64_t>(std::floor(uy));
        if (col < 0 || col >= s.image->width || row < 0 || row >= s.image->height) continue;
        const uint8_t* src = &s.image->rgba[(static_cast<size_t>(row) * s.image->width + static_cast<size_t>(col)) * 4];
        // Picture pixels blend with their own alpha only.
        Blend(pixel(x, y), src[0] / 255.0, src[1] / 255.0, src[2] / 255.0, src[3] / 255.0);
      }
    }
  }
  return true;
}

api::ControlView WatermarkPreview::View() const {
  api::ControlView v = BaseControlEMF::View();
  // The drawing points at this control, so the host asks it for Paint and Description.
  v.drawing = this;
  return v;
}

}  // namespace kq::pde::watermarkpde
