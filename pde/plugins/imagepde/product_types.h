// The image options panel's product types: which of its 24 PPD keywords a
// printer's PPD defines names its type.
#pragma once
#include <cstdint>

#include "pde/framework/ppd/ppd_checker.h"

namespace kq::pde::imagepde {

inline constexpr int32_t Type00_1 = 1;
inline constexpr int32_t Type00_2 = 2;
inline constexpr int32_t Type02 = 4;
inline constexpr int32_t Type03 = 5;

// The 24 keywords the panel tests, in order, ended by nullptr.
extern const char* const kImageOptionsAllKeywords[];
// The product table for them, ended by a record without keyList.
extern const ProductTypeList kImageOptionsProductTypes[];

// The 12 density keywords close the list: colour (black, cyan, magenta,
// yellow) within range (low, mid, high).
inline constexpr int kFirstDensityKeyword = 12;
inline const char* DensityKeyword(int range, int color) {
  return kImageOptionsAllKeywords[kFirstDensityKeyword + 4 * range + color];
}

}  // namespace kq::pde::imagepde
