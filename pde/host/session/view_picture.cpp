/*
 * Turns a drawing into JSON and into an RGBA picture, and writes that picture as a PNG. Every
 * rectangle is painted through FillRect, which clips it to the image, so frames and cells that
 * reach past the edges are cut rather than overrunning the pixel buffer.
 */
#include "pde/host/session/view_picture.h"

#include <algorithm>
#include <fstream>

namespace kq::pde::host {
namespace {

// Fills the rectangle of `w` by `h` pixels whose top left pixel is (`x`,
// `y`), clipped to the image.
void FillRect(Image& image, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  // The loops clip to rows [0, height) and columns [0, width); a zero or negative w or h gives no
  // pixels at all.
  for (int row = std::max(y, 0); row < std::min(y + h, height); ++row) {
    for (int col = std::max(x, 0); col < std::min(x + w, width); ++col) {
      // Each pixel is four bytes, red, green, blue, alpha, stored row by row; every filled pixel
      // is made opaque.
      uint8_t* p = &image.rgba[(static_cast<size_t>(row) * image.width + static_cast<size_t>(col)) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
  }
}

}  // namespace

nlohmann::json DrawingJson(const api::Drawing& drawing) {
  nlohmann::json cells = nlohmann::json::array();
  for (const api::DrawnCell& c : drawing.Cells()) {
    cells.push_back({{"column", c.column},
                     {"row", c.row},
                     {"x", c.x},
                     {"y", c.y},
                     {"width", c.width},
                     {"height", c.height},
                     {"fill", {c.fill[0], c.fill[1], c.fill[2]}}});
  }
  return {{"cells", cells}};
}

Image DrawingImage(const api::Drawing& drawing) {
  Image image;
  // Negative sizes are clamped to 0 before the check; a refused size returns the image as
  // default-constructed, with no pixels painted.
  if (!ImageSizeAcceptable(static_cast<uint64_t>(std::max(drawing.Width(), 0)),
                           static_cast<uint64_t>(std::max(drawing.Height(), 0))))
    return image;
  image.width = static_cast<uint32_t>(drawing.Width());
  image.height = static_cast<uint32_t>(drawing.Height());
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  const int w = drawing.Width();
  const int h = drawing.Height();
  // Black over everything, then white inset by one pixel on each side, leaves a one-pixel black
  // frame: 10 by 8 gives a white 8 by 6 inside starting at (1, 1).
  FillRect(image, 0, 0, w, h, 0, 0, 0);
  FillRect(image, 1, 1, w - 2, h - 2, 255, 255, 255);
  for (const api::DrawnCell& c : drawing.Cells()) {
    // With h = 100, a cell at y = 10 and height 20 gets top = 70 and covers image rows 70 to 89.
    const int top = h - c.y - c.height;  // points grow upwards, rows downwards
    FillRect(image, c.x, top, c.width, c.height, 0, 0, 0);
    // A cell 2 points wide or narrower gets no inner pixels and stays all black.
    FillRect(image, c.x + 1, top + 1, c.width - 2, c.height - 2, c.fill[0], c.fill[1], c.fill[2]);
  }
  return image;
}

bool WriteDrawingPng(const api::Drawing& drawing, const std::string& path) {
  const Image image = DrawingImage(drawing);
  std::vector<uint8_t> data;
  if (image.width == 0 || !EncodePng(image, &data)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // A failed open or write leaves the stream failed, so the flushed stream converts to false.
  return static_cast<bool>(out.flush());
}

}  // namespace kq::pde::host
