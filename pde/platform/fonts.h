// Fonts: availability and text measuring.
#pragma once
#include <set>
#include <string>
#include <string_view>

namespace kq::pde {

// Width and height of a measured text, in points.
struct TextExtent {
  double width = 0;
  double height = 0;
};

class Fonts {
 public:
  virtual ~Fonts() = default;
  // Whether the font named `name` can be had.
  virtual bool IsAvailable(std::string_view name) const = 0;
  // Extent of the UTF-8 `text` set in font `name` at `size` points.
  virtual TextExtent Measure(std::string_view name, double size, std::string_view text) const = 0;
};

// Fonts without a font system: every narrow character (one UTF-8 byte)
// advances 0.6 em, every other UTF-16 unit 1 em; the height is 1 em. Every
// font is available unless `available` lists the ones that are.
class HeadlessFonts : public Fonts {
 public:
  std::set<std::string, std::less<>> available;
  bool IsAvailable(std::string_view name) const override;
  TextExtent Measure(std::string_view name, double size, std::string_view text) const override;
};

}  // namespace kq::pde
