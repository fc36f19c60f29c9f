// Widget tags and fixed names of the image options panel and its two
// windows.
#pragma once

namespace kq::pde::imagepde {

// ImageVariantOf reads this PPD attribute, and its value gives the variant name and the help
// suffix.
inline constexpr const char* kVariantAttribute = "QZXImageOptionsSettings";
inline constexpr const char* kMailBoxAttribute = "QZXMailBoxSettings";

enum Tag : int {
  // Main panel.
  kColorMode = 101,
  kBrightness = 102,
  kOutputMode = 103,
  kBasicRadio = 1041,
  kAdvancedRadio = 1042,
  kImageSettingButton = 105,
  kImageType = 106,
  kRgbCorrection = 107,
  kCmykCorrection = 108,
  kScreen = 109,
  kColorBalanceButton = 110,
  kRestoreButton = 111,
  kHelpButton = 112,
  kVersionText = 113,
  kProductTypeList = 120,
  kColorModeTitle = 201,
  kBrightnessTitle = 202,
  kOutputModeTitle = 203,
  kBrightnessMinText = 204,
  kBrightnessMaxText = 205,
  kImageTypeTitle = 206,
  kRgbCorrectionTitle = 207,
  kCmykCorrectionTitle = 208,
  kScreenTitle = 209,
  kColorSettingsGroup = 210,

  // Image adjustment window.
  kAdjRgbCorrection = 501,
  kAdjInputProfile = 502,
  kAdjGammaCorrection = 503,
  kAdjColorTemperature = 504,
  kAdjCmykCorrection = 505,
  kAdjTargetPaper = 506,
  kAdjBlackOverprint = 507,
  kAdjInvalidateProfile = 508,
  kAdjRgbCorrectionTitle = 511,
  kAdjInputProfileTitle = 512,
  kAdjGammaCorrectionTitle = 513,
  kAdjColorTemperatureTitle = 514,
  kAdjCmykCorrectionTitle = 515,
  kAdjTargetPaperTitle = 516,
  kAdjProductTypeList = 520,
  kAdjRgbGroup = 521,
  kAdjCmykGroup = 522,
  kAdjBlackGroup = 523,
  kAdjOK = 591,
  kAdjCancel = 592,
  kAdjRestore = 593,
  kAdjHelp = 594,

  // Colour balance window.
  kPreview = 3000,
  kAdjustCheck = 3101,
  kTargetColor = 3102,
  kTargetColorTitle = 3103,
  kLowTitle = 3201,
  kMidTitle = 3202,
  kHighTitle = 3203,
  // Field tags are computed: for kMid (1) and kMagenta (2), 3500 + 10 * 1 + 2 = 3512, so the
  // fields take 3500 to 3523.
  kDensityField = 3500,    // + 10 * range + colour
  // Steppers use the same layout 100 higher, so a field and its stepper differ by exactly 100, as
  // 3512 and 3612 do.
  kDensityStepper = 3600,  // + 10 * range + colour
  kBalanceOK = 3901,
  kBalanceCancel = 3902,
  kBalanceRestore = 3903,
  kBalanceHelp = 3904,
};

// Colours of the colour balance window, in their order.
enum DensityColor : int { kBlack = 0, kCyan = 1, kMagenta = 2, kYellow = 3 };
// Ranges, in their order.
enum DensityRange : int { kLow = 0, kMid = 1, kHigh = 2 };

// There is no range check: the arguments are DensityRange and DensityColor values.
constexpr int DensityFieldTag(int range, int color) { return kDensityField + 10 * range + color; }
constexpr int DensityStepperTag(int range, int color) { return kDensityStepper + 10 * range + color; }

}  // namespace kq::pde::imagepde
