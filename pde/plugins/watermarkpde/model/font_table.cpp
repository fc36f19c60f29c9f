/*
 * Holds the fixed table of printer fonts as a constexpr array and answers lookups on it by PPD
 * name or by display name. Each lookup is a linear scan that returns the first matching row.
 * Several PPD names share one display name (Arial and ArialMT, for example), so a display-name
 * lookup lands on the earliest of them. The table is checked at compile time: every row must have
 * non-empty names and positive ratios, and a Courier row must exist whose measuring font is the
 * fallback font. That check lets CourierFontRow and FontRowOf return a row without testing for
 * null.
 */
#include "pde/plugins/watermarkpde/model/font_table.h"

#include <array>

namespace kq::pde::watermarkpde {
namespace {

using enum FontType;

// The rows, in their fixed order (the first row of a display name wins).
constexpr std::array<FontRow, 64> kFontTable = {{
    // PPD name, display name, print name, type, width ratio, height ratio, measuring font
    {"AlbertusMT", "AlbertusMT", "AlbertusMT", Latin, 1.0495, 1.2065, "Albertus MT"},
    {"AntiqueOlive", "AntiqueOlive-Roman", "AntiqueOlive-Roman", Latin, 1.1958, 1.5680, "Antique Olive Roman"},
    {"Apple", "Apple-Chancery", "Apple-Chancery", Latin, 1.0184, 2.0765, "Apple Chancery"},
    {"Arial", "ArialMT", "ArialMT", Latin, 1.0897, 1.8985, "Arial Round MT Bold"},
    {"ArialMT", "ArialMT", "ArialMT", Latin, 1.0897, 1.8985, "Arial Round MT Bold"},
    {"AvantGarde", "AvantGarde-Book", "AvantGarde-Book", Latin, 1.1807, 1.5817, "ITC Avant Garde Gothic Book"},
    {"Bodoni", "Bodoni", "Bodoni", Latin, 0.9747, 1.5568, "Bodoni Roman"},
    {"Bookman", "Bookman-Demi", "Bookman-Demi", Latin, 1.1419, 1.6038, "ITC Bookman Demi"},
    {"Carta", "Carta", "Carta", Latin, 1.1955, 4.7079, "Carta"},
    {"Chicago", "Chicago", "Chicago", Latin, 1.0320, 2.0328, "Chicago"},
    {"Clarendon", "Clarendon", "Clarendon", Latin, 1.1578, 1.4861, "Clarendon Roman"},
    {"CooperBlack", "CooperBlack", "CooperBlack", Latin, 1.1453, 2.3294, "Cooper Black"},
    {"Copperplate", "Copperplate-ThirtyThreeBC", "Copperplate-ThirtyThreeBC", Latin, 1.1769, 0.8820, "Copperplate Gothic Thirty-Three BC"},
    {"Coronet", "Coronet-Regular", "Coronet-Regular", Latin, 0.6622, 1.4721, "Coronet Regular"},
    {"Courier", "Courier", "Courier", Latin, 1.0320, 2.0328, "Courier"},
    {"CourierPCL", "CourierPCL", "CourierPCL", Latin, 1.0320, 2.0328, "CourierPCL"},
    {"CGTimes", "CGTimes", "CGTimes", Latin, 0.9412, 2.0328, "CGTimes"},
    {"CGOmega", "CGOmega", "CGOmega", Latin, 1.1686, 2.1029, "CGOmega"},
    {"Garamond", "Garamond", "Garamond", Latin, 1.0774, 2.3599, "Garamond"},
    {"Albertus", "Albertus", "Albertus", Latin, 0.9556, 1.9160, "Albertus"},
    {"TimesNewRoman", "TimesNewRoman", "TimesNewRoman", Latin, 1.0893, 2.0328, "TimesNewRoman"},
    {"SymbolPS", "SymbolPS", "SymbolPS", Latin, 1.0463, 2.0328, "SymbolPS"},
    {"ITCBookman", "Bookman-Demi", "Bookman-Demi", Latin, 1.1419, 1.6038, "ITC Bookman Demi"},
    {"NewCenturySchoolbook", "NewCenturySchlbk-Roman", "NewCenturySchlbk-Roman", Latin, 1.1368, 1.5984, "New Century Schoolbook Roman"},
    {"ITCAvantGardeGothic", "AvantGarde-Book", "AvantGarde-Book", Latin, 1.1807, 1.5817, "ITC Avant Garde Gothic Book"},
    {"ITCZapfChancery", "ZapfChancery-MediumItalic", "ZapfChancery-MediumItalic", Latin, 0.9493, 1.7435, "ITC Zapf Chancery Medium Italic"},
    {"ITCZapfDingbats", "ZapfDingbats", "ZapfDingbats", Latin, 1.2576, 1.9584, "ITC Zapf Dingbats"},
    {"Eurostile", "Eurostile", "Eurostile", Latin, 1.0320, 2.0328, "Eurostile"},
    {"Geneva", "Geneva", "Geneva", Latin, 1.0368, 1.6254, "Geneva"},
    {"GillSans", "GillSans", "GillSans", Latin, 1.0362, 2.0028, "Gill Sans"},
    {"Goudy", "Goudy", "Goudy", Latin, 1.0665, 1.6151, "Goudy Old Style"},
    {"Helvetica", "Helvetica", "Helvetica", Latin, 1.0067, 1.6393, "Helvetica"},
    {"HoeflerText", "HoeflerText", "HoeflerText", Latin, 1.0107, 1.7005, "Hoefler Text"},
    {"JoannaMT", "JoannaMT", "JoannaMT", Latin, 1.0902, 1.5316, "Joanna MT"},
    {"LetterGothic", "LetterGothic", "LetterGothic", Latin, 1.0318, 1.6187, "Letter Gothic"},
    {"LubalinGraph", "LetterGothic", "LetterGothic", Latin, 1.0318, 1.6187, "Letter Gothic"},
    {"Marigold", "Marigold", "Marigold", Latin, 1.0702, 1.6342, "Marigold"},
    {"MonaLisa", "MonaLisa-Recut", "MonaLisa-Recut", Latin, 1.0241, 1.1213, "ITC Mona Lisa Recut"},
    {"Monaco", "Monaco", "Monaco", Latin, 1.0223, 1.6251, "Monaco"},
    {"NewCenturySchlbk", "NewCenturySchlbk-Roman", "NewCenturySchlbk-Roman", Latin, 1.1368, 1.5984, "New Century Schoolbook Roman"},
    {"NewYork", "NewYork", "NewYork", Latin, 1.0320, 2.0328, "NewYork"},
    {"OCRBLetM", "OCRBLetM", "OCRBLetM", Latin, 1.0320, 2.0328, "OCRBLetM"},
    {"Optima", "Optima", "Optima", Latin, 1.0296, 1.4474, "Optima Regular"},
    {"Oxford", "Oxford", "Oxford", Latin, 0.8283, 1.6860, "Oxford"},
    {"Palatino", "Palatino-Roman", "Palatino-Roman", Latin, 1.1542, 1.7081, "Palatino Roman"},
    {"StempelGaramond", "StempelGaramond-Roman", "StempelGaramond-Roman", Latin, 1.1387, 1.7734, "Stempel Garamon"},
    {"Symbol", "Symbol", "Symbol", Latin, 1.1279, 1.3694, "Symbol"},
    {"SymbolMT", "SymbolMT", "SymbolMT", Latin, 1.1279, 1.3694, "SymbolMT"},
    {"Tekton", "Tekton", "Tekton", Latin, 0.9369, 1.6372, "Tekton Regular"},
    {"Times", "Times-Roman", "Times-Roman", Latin, 1.0132, 1.7843, "Times Roman"},
    {"TimesNewRomanPS", "TimesNewRomanPSMT", "TimesNewRomanPSMT", Latin, 1.0136, 1.6445, "Times New Roman"},
    {"TimesNewRomanPSMT", "TimesNewRomanPSMT", "TimesNewRomanPSMT", Latin, 1.0136, 1.6445, "Times New Roman"},
    {"Univers", "Univers", "Univers", Latin, 1.1470, 1.5514, "Univers 55 Roman"},
    {"Wingdings", "Wingdings-Regular", "Wingdings-Regular", Latin, 0.9435, 1.4200, "Wingdings"},
    {"ZapfChancery", "ZapfChancery-MediumItalic", "ZapfChancery-MediumItalic", Latin, 0.9493, 1.7435, "ITC Zapf Chancery Medium Italic"},
    {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", Latin, 1.2576, 1.9584, "ITC Zapf Dingbats"},
    {"HeiseiKakuGo", "HeiseiKakuGo-W5-78-RKSJ-H", "HeiseiKakuGo-W5-78-RKSJ-H", Japanese, 1.0351, 1.6115, "HeiseiKakuGo-W5-78-RKSJ-H"},
    {"HeiseiMaruGo", "HeiseiMaruGo-W4-78-RKSJ-H", "HeiseiMaruGo-W4-78-RKSJ-H", Japanese, 1.0351, 1.6115, "HeiseiMaruGo-W4-78-RKSJ-H"},
    {"HeiseiMin", "HeiseiMin-W3-78-RKSJ-H", "HeiseiMin-W3-78-RKSJ-H", Japanese, 1.0351, 1.6115, "HeiseiMaruGo-W4-80-RKSJ-H"},
    {"GothicBBB", "GothicBBB-Medium-78-RKSJ-H", "GothicBBB-Medium-78-RKSJ-H", Japanese, 1.0351, 1.6115, "GothicBBB-Medium-78-RKSJ-H"},
    {"Ryumin", "Ryumin-Light-78-RKSJ-H", "Ryumin-Light-78-RKSJ-H", Japanese, 1.0351, 1.6115, "Ryumin-Light-78-RKSJ-H"},
    {"FutoGoB101", "FutoGoB101-Bold-78-RKSJ-H", "FutoGoB101-Bold-78-RKSJ-H", Japanese, 1.0351, 1.6115, "FutoGoB101-Bold-78-RKSJ-H"},
    {"FutoMinA101", "FutoMinA101-Bold-78ms-RKSJ-H", "FutoMinA101-Bold-78ms-RKSJ-H", Japanese, 1.0351, 1.6115, "FutoMinA101-Bold-78ms-RKSJ-H"},
    {"Jun101", "Jun101-Light-78-RKSJ-H", "Jun101-Light-78-RKSJ-H", Japanese, 1.0351, 1.6115, "Jun101-Light-78-RKSJ-H"},
}};

// Compares two C strings by content, not by pointer, so the static_assert below can check
// Courier's names during constant evaluation.
constexpr bool SameText(const char* a, const char* b) {
  return std::string_view(a) == std::string_view(b);
}

// Compile-time form of FindFontByPpdName: being constexpr, it lets the static_asserts and
// CourierFontRow find Courier's row while compiling. The match is exact and case-sensitive, so
// "courier" finds nothing.
constexpr const FontRow* FindPpdName(std::string_view ppdName) {
  for (const FontRow& row : kFontTable) {
    if (ppdName == row.ppdName) return &row;
  }
  return nullptr;
}

// Every row is whole and its ratios are positive; Courier, the stand-in, has a
// row of its own whose measuring font is the fallback font.
constexpr bool RowsAreWhole() {
  // Each name is tested by its first character, so an empty string fails; a null name would stop
  // constant evaluation and so fail the build as well.
  for (const FontRow& row : kFontTable) {
    if (*row.ppdName == '\0' || *row.displayName == '\0' || *row.printName == '\0' || *row.measuringFont == '\0')
      return false;
    // Written as !(x > 0) so that zero, negative ratios and NaN are all rejected; a plain x <= 0
    // would let NaN through.
    if (!(row.widthRatio > 0) || !(row.heightRatio > 0)) return false;
  }
  return true;
}
// Runs the row check at compile time, so a row with an empty name or a non-positive ratio fails
// the build instead of reaching a lookup.
static_assert(RowsAreWhole());
// Pins Courier's row: it must exist, print as Courier and measure with kFallbackMeasuringFont.
// CourierFontRow dereferences its pointer unchecked and FontRowOf falls back to it, so both rely
// on this assertion.
static_assert(FindPpdName("Courier") != nullptr && SameText(FindPpdName("Courier")->printName, "Courier") &&
              SameText(FindPpdName("Courier")->measuringFont, kFallbackMeasuringFont));

}  // namespace

// Same scan as the compile-time helper; returns null for an unknown or empty name, since no row
// has an empty PPD name.
const FontRow* FindFontByPpdName(std::string_view ppdName) { return FindPpdName(ppdName); }

// Scans in table order, so for a display name shared by several rows the earliest row wins:
// "AvantGarde-Book" yields the AvantGarde row, not the ITCAvantGardeGothic one.
const FontRow* FindFontByDisplayName(std::string_view displayName) {
  for (const FontRow& row : kFontTable) {
    if (displayName == row.displayName) return &row;
  }
  return nullptr;
}

const FontRow& CourierFontRow() {
  // Found once at compile time; the static_assert above guarantees this pointer is not null, so
  // the dereference below needs no check.
  static constexpr const FontRow* kCourier = FindPpdName("Courier");
  return *kCourier;
}

// Never fails: an unknown display name, including the empty one, falls back to Courier's row. For
// example, "ArialMT" gives the Arial row and "Foo" gives Courier's.
const FontRow& FontRowOf(std::string_view displayName) {
  const FontRow* row = FindFontByDisplayName(displayName);
  return row != nullptr ? *row : CourierFontRow();
}

}  // namespace kq::pde::watermarkpde
