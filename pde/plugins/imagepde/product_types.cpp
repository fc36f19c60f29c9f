/*
 * Lists the PPD keywords that identify each product type of the image options panel. Every keyword
 * list ends with nullptr, and the table ends with a record that has a null list. The full list
 * must keep the twelve density keywords at indexes 12 to 23, because DensityKeyword indexes it
 * directly.
 */
#include "product_types.h"

namespace kq::pde::imagepde {

// Colour varies fastest within each range, which matches 12 + 4 * range + colour in
// DensityKeyword. For example, mid magenta gives 12 + 4 + 2 = 18, which is
// "QZColorDensityMagentaMid".
#define KQ_DENSITY_KEYWORDS                                                                   \
  "QZColorDensityBlackLow", "QZColorDensityCyanLow", "QZColorDensityMagentaLow",              \
      "QZColorDensityYellowLow", "QZColorDensityBlackMid", "QZColorDensityCyanMid",           \
      "QZColorDensityMagentaMid", "QZColorDensityYellowMid", "QZColorDensityBlackHigh",       \
      "QZColorDensityCyanHigh", "QZColorDensityMagentaHigh", "QZColorDensityYellowHigh"

// Twelve keywords come before the density block, so it starts at index 12 and the list holds 24
// keywords.
const char* const kImageOptionsAllKeywords[] = {
    "QZColorMode", "QZOutputMode", "QZBrightness", "QZRGBImageType", "QZRGBCorrection", "QZCMYKCorrectionSTD",
    "QZEngineScreen", "QZRGBInputProfile", "QZRGBGammaCorrection", "QZColorTemperature", "QZCMYKCorrectionTarget",
    "QZColorBalanceAdjustment", KQ_DENSITY_KEYWORDS, nullptr};

namespace {

// This list has no RGB correction, input profile, colour temperature or CMYK keywords.
const char* const kType00_1Keys[] = {
    "QZColorMode", "QZOutputMode", "QZBrightness", "QZRGBImageType", "QZEngineScreen", "QZRGBGammaCorrection",
    "QZColorBalanceAdjustment", KQ_DENSITY_KEYWORDS, nullptr};

// Adds RGB correction, input profile and colour temperature to the Type00_1 set.
const char* const kType00_2Keys[] = {
    "QZColorMode", "QZOutputMode", "QZBrightness", "QZRGBImageType", "QZRGBCorrection", "QZEngineScreen",
    "QZRGBInputProfile", "QZRGBGammaCorrection", "QZColorTemperature", "QZColorBalanceAdjustment",
    KQ_DENSITY_KEYWORDS, nullptr};

// Adds QZCMYKCorrectionSTD to the Type00_2 set. Type03 uses the full list, which also has
// QZCMYKCorrectionTarget.
const char* const kType02Keys[] = {
    "QZColorMode", "QZOutputMode", "QZBrightness", "QZRGBImageType", "QZRGBCorrection", "QZEngineScreen",
    "QZRGBInputProfile", "QZRGBGammaCorrection", "QZColorTemperature", "QZColorBalanceAdjustment",
    "QZCMYKCorrectionSTD", KQ_DENSITY_KEYWORDS, nullptr};

}  // namespace

#undef KQ_DENSITY_KEYWORDS

const ProductTypeList kImageOptionsProductTypes[] = {
    {kType00_1Keys, Type00_1},
    {kType00_2Keys, Type00_2},
    {kType02Keys, Type02},
    {kImageOptionsAllKeywords, Type03},
    {nullptr, 0},
};

}  // namespace kq::pde::imagepde
