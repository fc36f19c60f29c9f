// Fonts: availability and text measuring.
#pragma once
#include <memory>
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

// Fonts of the machine, found through fontconfig and measured with FreeType.
// A name is a family name, optionally followed by style words ("Times
// Roman", "ITC Bookman Demi"): the longest leading run of words that names
// an installed family, or a family that fontconfig takes as a substitute of
// that name, is the family and the rest the style. A name that only reaches
// fontconfig's generic fallback fonts is not available. The width is the
// sum of the glyph advances as PostScript's show sets the text (no kerning;
// ASCII through the font's own PostScript encoding where it has one, so a
// symbol font measures the glyphs it prints for those bytes), the height
// reaches from the baseline to the highest ink of the text. Fonts are
// looked up on first use and kept.
class LinuxFonts : public Fonts {
 public:
  LinuxFonts();
  ~LinuxFonts() override;
  LinuxFonts(const LinuxFonts&) = delete;
  LinuxFonts& operator=(const LinuxFonts&) = delete;
  bool IsAvailable(std::string_view name) const override;
  TextExtent Measure(std::string_view name, double size, std::string_view text) const override;
  // The file that measures `name`, or "" when it is not available.
  std::string FontFile(std::string_view name) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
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
