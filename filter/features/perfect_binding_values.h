// Perfect binding: the printer keywords of the binder's PPD choices and the
// arithmetic on page sizes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kq {

struct PBindParamEntry {
  const char* ppdName;
  const char* printerKeyword;
};

inline constexpr size_t kPerfectBindParamCount = 77;
// PerfectBindParam: page sizes, media types, colours, trays, in that order.
extern const PBindParamEntry PerfectBindParam[kPerfectBindParamCount];

// The printer keyword of a PPD choice name (first exact match), or the name
// unchanged when the table does not know it.
std::string_view convertPBindPPDValue(std::string_view name);

// A page size in tenths of a millimetre from its extent in points: the
// integer part of the points times 60, divided by 170 with the fraction
// dropped, times 10.
int64_t PBindTenthsOfMm(double points);

// The image shift of a cut: half the width difference, an odd difference
// rounded up first.
int64_t PBindImageShift(int64_t bodyWidth, int64_t cutWidth);

// The number in a cut position text: "7mm" gives 7; the "mm" is dropped only
// when the text ends with it. Empty: no value.
std::optional<int64_t> PBindCutPositionValue(std::string_view text);

}  // namespace kq
