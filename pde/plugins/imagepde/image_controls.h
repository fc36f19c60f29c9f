// The image options panel's control definitions: static tables of the
// framework's records.
#pragma once
#include "pde/framework/controls/records.h"

namespace kq::pde::imagepde {

// Main panel.
extern const ControlConstrainInfo kColorModeConstrain;
// Restore defaults and Help of the panel (the help page is the variant's).
extern const WindowButtonsData kPanelButtons;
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

// Range of the density steppers: -3 to +3, first choice +3.
inline constexpr int kDensityMaximum = 3;
extern const LittleArrayIniData kDensityIni;
// The brightness slider: its range comes from the PPD.
extern const SliderBarIniData kBrightnessIni;

// The buttons by role of the two windows.
extern const WindowButtonsData kBalanceButtons;
extern const WindowButtonsData kAdjustmentButtons;

}  // namespace kq::pde::imagepde
