// The test panel's control definitions: static tables of the framework's
// records, one per control.
#pragma once
#include "pde/framework/controls/records.h"

namespace kq::pde::testpde {

// The pull-down list: value 3 disables the stepper and hides the text field, and it carries the
// print-type ticket key.
extern const ListIniData kListIni;
extern const ControlConstrainInfo kListConstrain;
extern const ControlAccessInfo kListAccess;

// When checked, the check box also disables the stepper.
extern const CheckBoxIniData kCheckIni;
extern const ControlConstrainInfo kCheckConstrain;
extern const ControlAccessInfo kCheckAccess;

// Each radio button updates the other, and B being on disables the password field; neither has a
// reference key.
extern const RadioIniData kRadioAIni;
extern const RadioIniData kRadioBIni;
extern const ControlConstrainInfo kRadioAConstrain;
extern const ControlConstrainInfo kRadioBConstrain;
extern const ControlAccessInfo kRadioAAccess;
extern const ControlAccessInfo kRadioBAccess;

extern const LittleArrayIniData kStepperIni;
extern const ControlAccessInfo kStepperAccess;

// The text field's filter takes printable ASCII, kana, half-width kana and CJK ideographs.
extern const TextEditIniData kTextIni;
extern const TextEditFilterData kTextFilter;
extern const ControlAccessInfo kTextAccess;

// The password filter takes letters and digits only; its value is kept encrypted.
extern const TextEditIniData kPasswordIni;
extern const TextEditFilterData kPasswordFilter;
extern const ControlAccessInfo kPasswordAccess;

// The rules for the installable option QZOptionalTray: "Installed" lists the check box, "Not"
// lists nothing.
extern const InstallableRule kTrayRules[2];

// The panel has only a help button; the sub-window has OK, Cancel and Restore.
extern const WindowButtonsData kPanelButtons;
extern const WindowButtonsData kWinButtons;

extern const ListIniData kWinListIni;
extern const ControlAccessInfo kWinListAccess;
extern const TextEditIniData kWinTextIni;
extern const TextEditFilterData kWinTextFilter;
extern const ControlAccessInfo kWinTextAccess;

extern const ListIniData kPpdListIni;
extern const CheckBoxIniData kPpdCheckIni;
extern const TextEditIniData kPpdTextIni;
extern const TextEditFilterData kPpdTextFilter;
extern const ControlAccessInfo kPpdTextAccess;
extern const LittleArrayIniData kPpdStepperIni;
extern const SliderBarIniData kPpdSliderIni;

}  // namespace kq::pde::testpde
