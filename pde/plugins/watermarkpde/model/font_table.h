// The printer fonts a watermark can be set in: the name in the PPD, the name
// the font list shows, the PostScript name printed with, its kind, and the
// installed font that measures it.
#pragma once
#include <string_view>

namespace kq::pde::watermarkpde {

// Kind of a printer font; its number is the value of the font type ticket
// key, and it decides how the text is written for the printer.
enum class FontType : int { Latin = 0, Japanese = 1 };

struct FontRow {
  const char* ppdName;
  const char* displayName;  // also the key of the font list's localized text
  const char* printName;
  FontType type;
  // The text extents a desktop's own fonts give, divided by these, are the
  // printed extents. Measures taken in the printer's metrics (what the
  // measuring fonts resolve to here) need no such correction.
  double widthRatio;
  double heightRatio;
  const char* measuringFont;
};

// The row whose PPD name is `ppdName`, or null.
const FontRow* FindFontByPpdName(std::string_view ppdName);

// The first row whose display name is `displayName`, or null.
const FontRow* FindFontByDisplayName(std::string_view displayName);

// Courier's row: the stand-in for a font the table does not know.
const FontRow& CourierFontRow();

// The row of a watermark's font (its display name), Courier's row when the
// table has none.
const FontRow& FontRowOf(std::string_view displayName);

// The font the text is measured with when a row's measuring font is not
// installed: the default font of the string table, Courier.
inline constexpr const char* kFallbackMeasuringFont = "Courier";

}  // namespace kq::pde::watermarkpde
