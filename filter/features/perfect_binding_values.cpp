/*
 * Holds the table that maps the binder's PPD choice names to printer keywords, and the integer
 * arithmetic for perfect binding sizes. convertPBindPPDValue searches the table, and
 * PBindTenthsOfMm turns PPD points into tenths of a millimetre. PBindImageShift halves a width
 * difference, and PBindCutPositionValue reads the number of a cut position.
 */
#include "filter/features/perfect_binding_values.h"

#include <cmath>
#include <string>

#include "filter/ticket/ticket.h"

namespace kq {

// Several names share a keyword: HCF1 and 6thTrayOverSized both give INTRAY6, so the mapping
// cannot be reversed.
const PBindParamEntry PerfectBindParam[kPerfectBindParamCount] = {
    // Page sizes.
    {"A3", "A3"}, {"A4", "A4"}, {"A5", "A5"}, {"B4", "JISB4"}, {"B5", "JISB5"}, {"SRA3", "SA3"},
    {"8x10", "8X10"}, {"QZ11x15", "11X15"}, {"QZ889x122", "SPECIALA4"}, {"QZ122x170", "DT_SPECIALA3"},
    {"QZ126x192", "126X192"}, {"QZ13x18", "13X18"}, {"QZ13x19", "13X19"}, {"QZ16-KAI", "ROC16K"},
    {"QZ16-KAI-GCO", "16KAIGCO"}, {"QZ8-KAI", "ROC8K"}, {"QZ8-KAI-GCO", "8KAIGCO"}, {"QZA4Cover", "A4COVER"},
    {"9x11", "LETTERCOVER"}, {"Letter", "LETTER"}, {"Executive", "EXECUTIVE"}, {"Tabloid", "LEDGER"},
    {"TabloidExtra", "12X18"}, {"Default", "OFF"},
    // Media types.
    {"Stationary", "NORMAL"}, {"StationaryS1", "NORMALS1"}, {"RecyclePaper", "RECYCLE"},
    {"RecyclePaperS1", "RECYCLES1"}, {"ThickPaper", "THICK"}, {"ThickPaperS1", "THICKS1"},
    {"ThickPaper2", "SUPERTHICK"}, {"ThickPaper2S1", "SUPERTHICKS1"}, {"CoatingPaper1", "COATEDPAPER"},
    {"CoatingPaper1A", "COATEDPAPERA"}, {"CoatingPaper1B", "COATEDPAPERB"}, {"CoatingPaper2", "COATEDPAPER2"},
    {"PrePrintedPaper", "PREPRINTED"}, {"PrePrintedThickPaper1", "PREPRINTEDTHICK1"},
    {"PrePrintedThickPaper1S1", "PREPRINTEDTHICK1S1"}, {"PrePrintedThickPaper2", "PREPRINTEDTHICK2"},
    {"PrePrintedThickPaper2S1", "PREPRINTEDTHICK2S1"}, {"PrePrintedPlainPaperS1", "PREPRINTEDS1"},
    {"CustomSizedPaper1", "USER1"}, {"CustomSizedPaper2", "USER2"}, {"CustomSizedPaper3", "USER3"},
    {"CustomSizedPaper4", "USER4"}, {"CustomSizedPaper5", "USER5"},
    // Colours.
    {"White", "WHITE"}, {"Blue", "BLUE"}, {"Yellow", "YELLOW"}, {"Green", "GREEN"}, {"Pink", "PINK"},
    {"Clear", "CLEAR"}, {"Ivory", "IVORY"}, {"Gray", "GRAY"}, {"Buff", "BUFF"}, {"Goldenrod", "GOLDENROD"},
    {"Red", "RED"}, {"Orange", "ORANGE"}, {"Custom1", "CUSTOM1"}, {"Custom2", "CUSTOM2"}, {"Custom3", "CUSTOM3"},
    {"Custom4", "CUSTOM4"}, {"Custom5", "CUSTOM5"}, {"Other", "OTHER"},
    // Trays.
    {"Any", "UNSPECIFIED"}, {"AutoTray", "AUTO"}, {"1stTray", "INTRAY1"}, {"2ndTray", "INTRAY2"},
    {"3rdTray", "INTRAY3"}, {"4thTray", "INTRAY4"}, {"MSI", "INTRAY5"}, {"6thTrayOverSized", "INTRAY6"},
    {"7thTrayOverSized", "INTRAY7"}, {"HCF1", "INTRAY6"}, {"HCF2", "INTRAY7"}, {"PBindInserter", "INTRAY9"},
};

std::string_view convertPBindPPDValue(std::string_view name) {
  for (const PBindParamEntry& entry : PerfectBindParam) {
    // Linear search for the first exact match. The returned view points into the static table or,
    // when nothing matches, is `name` itself.
    if (name == entry.ppdName) return entry.printerKeyword;
  }
  return name;
}

int64_t PBindTenthsOfMm(double points) {
  // Zero, negative and NaN inputs (the comparison is false for NaN) give 0, as do values above
  // 1e9. The bound keeps whole * 60 far inside int64_t.
  if (!(points > 0.0) || points > 1.0e9) return 0;
  const int64_t whole = static_cast<int64_t>(std::floor(points));
  // Each division truncates. Example: A4 at 595.28 by 841.89 points gives 595 * 60 / 170 = 210, so
  // 2100, and 841 * 60 / 170 = 296, so 2960.
  return whole * 60 / 170 * 10;
}

int64_t PBindImageShift(int64_t bodyWidth, int64_t cutWidth) {
  const int64_t difference = bodyWidth - cutWidth;
  // difference & 1 adds one to an odd difference of either sign, so 631 gives 316 and -3 gives -1.
  return (difference + (difference & 1)) / 2;
}

std::optional<int64_t> PBindCutPositionValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Only a trailing "mm" is removed, so "7mm" is parsed as "7".
  if (text.ends_with("mm")) text.remove_suffix(2);
  return ParseTicketInteger(std::string(text).c_str());
}

}  // namespace kq
