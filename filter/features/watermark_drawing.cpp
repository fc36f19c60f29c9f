// The watermark's drawing lines and the start point of its text.
#include <cmath>
#include <string>

#include "filter/features/ps_values.h"
#include "filter/features/watermark.h"

namespace kq {
namespace {

constexpr float kPi = 3.1415926f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kThreeHalvesPi = 4.7123889f;
constexpr const char* kFallbackFont = "Helvetica";

// One colour component lightened by the density: 1 - (1 - c) x d.
float Lighten(float component, float d) { return 1.0f - (1.0f - component) * d; }

// The text to show: as it is when it is one PostScript string, else the
// hexadecimal string of its bytes.
std::string ShownText(const PsOptionWatermark& w) {
  return IsPsStringLiteral(w.text.view()) ? std::string(w.text.view()) : PsHexString(w.text.view());
}

// The font to select: the name when it is one PostScript name, else Helvetica.
std::string FontName(const PsOptionWatermark& w) {
  return IsPsName(w.font.view()) ? std::string(w.font.view()) : std::string(kFallbackFont);
}

}  // namespace

void GetWatermarkPostion(const PsOptionWatermark& w, float& x, float& y, float hOffset, float vOffset) {
  float cx = 0.0f;
  float cy = 0.0f;
  if (w.orientation == 1 || w.orientation == 3) {
    cx = static_cast<float>(w.paperWidth) / 2.0f;
    cy = static_cast<float>(w.paperHeight) / 2.0f;
  } else if (w.orientation == 2 || w.orientation == 4) {
    cx = static_cast<float>(w.paperHeight) / 2.0f;
    cy = static_cast<float>(w.paperWidth) / 2.0f;
  }
  const float angle = static_cast<float>(w.angle);
  const float hw = w.width * 0.5f;
  const float hh = w.height * 0.5f;
  // The quadrant of the angle taken as an unsigned number: a negative angle
  // is above 360.
  const auto quadrant = static_cast<uint32_t>(w.angle);
  float a = 0.0f;
  if (quadrant <= 90) {
    a = angle * kPi / 180.0f;
    x = static_cast<float>(cx - (std::cos(double{a}) * hw - std::sin(double{a}) * hh));
    y = static_cast<float>(cy - (std::cos(double{a}) * hh + std::sin(double{a}) * hw));
  } else if (quadrant <= 180) {
    a = angle * kPi / 180.0f - kHalfPi;
    x = static_cast<float>(cx + (std::cos(double{a}) * hh + std::sin(double{a}) * hw));
    y = static_cast<float>(cy - (std::cos(double{a}) * hw - std::sin(double{a}) * hh));
  } else if (quadrant <= 270) {
    a = angle * kPi / 180.0f - kPi;
    x = static_cast<float>(cx + (std::cos(double{a}) * hw - std::sin(double{a}) * hh));
    y = static_cast<float>(cy + (std::cos(double{a}) * hh + std::sin(double{a}) * hw));
  } else if (quadrant <= 360) {
    a = angle * kPi / 180.0f - kThreeHalvesPi;
    x = static_cast<float>(cx - (std::cos(double{a}) * hh + std::sin(double{a}) * hw));
    y = static_cast<float>(cy + (std::cos(double{a}) * hw - std::sin(double{a}) * hh));
  } else {
    x = 0.0f;
    y = 0.0f;
  }
  x = x + hOffset;
  y = y + vOffset;
}

std::string WatermarkDrawingLines(const PsOptionWatermark& w) {
  const float d = static_cast<float>(w.density) / 100.0f;
  float x = 0.0f;
  float y = 0.0f;
  GetWatermarkPostion(w, x, y, w.hOffset, w.vOffset);
  std::string lines;
  lines += FormatFixed2(Lighten(w.colorR, d)) + ' ' + FormatFixed2(Lighten(w.colorG, d)) + ' ' +
           FormatFixed2(Lighten(w.colorB, d)) + " setrgbcolor\n";
  lines += '/' + FontName(w) + ' ' + std::to_string(w.fontSize) + " selectfont\n";
  lines += FormatFixed2(x) + ' ' + FormatFixed2(y) + " moveto\n";
  lines += std::to_string(w.angle) + " rotate\n";
  lines += ShownText(w) + " show\n";
  return lines;
}

}  // namespace kq
