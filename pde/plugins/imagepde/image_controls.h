// The image options panel's control definitions: static tables of the
// framework's records.
#pragma once
#include "pde/framework/controls/records.h"

namespace kq::pde::imagepde {

#define KQ_IMAGE_KEY(name) "com.korvane.vq.tqa.printsettings." name

// Main panel.
extern const ControlConstrainInfo kColorModeConstrain;
extern const RadioIniData kBasicRadioIni;
extern const RadioIniData kAdvancedRadioIni;
extern const ControlConstrainInfo kBasicRadioConstrain;
extern const ControlConstrainInfo kAdvancedRadioConstrain;
extern const ControlAccessInfo kBasicRadioAccess;
extern const ControlAccessInfo kAdvancedRadioAccess;
extern const ListIniData kPpdListIni;
extern const ListIniData kProductTypeIni;

// Colour balance window.
extern const CheckBoxIniData kAdjustCheckIni;
extern const ControlConstrainInfo kAdjustCheckConstrain;
extern const ListIniData kTargetColorIni;
extern const ControlConstrainInfo kTargetColorConstrain;
extern const ControlAccessInfo kTargetColorAccess;

// Image adjustment window.
extern const CheckBoxIniData kWindowCheckIni;

// The 12 density options, indexed [range][colour].
extern const char* const kDensityKeywords[3][4];
// Range of the density steppers: -3 to +3.
inline constexpr int kDensityMaximum = 3;

}  // namespace kq::pde::imagepde
