// What a drawing surface (a `view` widget) draws, as a host reads it: the
// surface's size and its filled cells, each with a one-point black border,
// on a white inside within a black frame. Coordinates are points with the
// origin at the bottom left.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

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
};

}  // namespace kq::pde::api
