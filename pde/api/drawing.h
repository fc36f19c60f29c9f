// What a drawing surface (a `view` widget) draws, as a host reads it: the
// surface's size and its filled cells, each with a one-point black border,
// on a white inside within a black frame. Coordinates are points with the
// origin at the bottom left. A surface that draws more than cells describes
// itself and paints its own pixels.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pde/platform/images.h"

namespace kq::pde::api {

struct DrawnCell {
  int column = 0;
  int row = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::array<uint8_t, 3> fill{};  // red, green, blue out of 255
};

class Drawing {
 public:
  virtual ~Drawing() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual std::vector<DrawnCell> Cells() const = 0;
  // What the surface draws as a JSON object text, for a surface not made of
  // cells; empty for one that is.
  virtual std::string Description() const { return {}; }
  // Paints the surface into `image` (one pixel per point, rows from the
  // top); false for a surface made of cells.
  virtual bool Paint(Image* image) const {
    (void)image;
    return false;
  }
};

}  // namespace kq::pde::api
