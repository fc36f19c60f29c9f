#include "test_controls.h"

#include "common/system/os_version.h"
#include "common/ticket/ticket_keys.h"
#include "test_tags.h"

namespace kq::pde::testpde {
namespace {

constexpr const char* kListItems[] = {"Item One", "Item Two", "Item Three"};
constexpr const char* kWinListItems[] = {"Small", "Large"};

// Value 3 of the list disables the stepper and hides the text field; the
// check box disables the stepper too, so the stepper comes back only when
// both have withdrawn.
constexpr int32_t kStepperOnly[] = {kStepper};
constexpr int32_t kTextOnly[] = {kText};
constexpr ControlIdList kListDisable[] = {{}, {}, kStepperOnly};
constexpr ControlIdList kListHide[] = {{}, {}, kTextOnly};
constexpr ControlIdList kCheckDisable[] = {{}, kStepperOnly};

// The list is the print type the filter reads (1 normal, 2 secure, 3
// sample), the password field its secure-print password, the sub-window's
// text field its user name.
//
// Each radio button lists the other in its update table; button B on
// disables the password field.
constexpr int32_t kOnlyA[] = {kRadioA};
constexpr int32_t kOnlyB[] = {kRadioB};
constexpr int32_t kPasswordOnly[] = {kPassword};
constexpr ControlIdList kRadioAUpdate[] = {kOnlyB};
constexpr ControlIdList kRadioBUpdate[] = {kOnlyA};
constexpr ControlIdList kRadioBDisable[] = {{}, kPasswordOnly};

constexpr int32_t kCheckOnly[] = {kCheck};

// Letters and digits.
constexpr InputFilterData kAlnum = {3, {{'0', '9'}, {'A', 'Z'}, {'a', 'z'}}};
// Printable ASCII and the comma family the escaped form exists for.
constexpr InputFilterData kPrintable = {1, {{0x20, 0x7E}}};
// Printable ASCII and kana, half-width kana and CJK ideographs.
constexpr InputFilterData kWide = {4, {{0x20, 0x7E}, {0x3040, 0x30FF}, {0x4E00, 0x9FFF}, {0xFF61, 0xFF9F}}};

}  // namespace

const ListIniData kListIni = {0, 1, -1, kListItems};
const ControlConstrainInfo kListConstrain = {kListDisable, kListHide, {}};
const ControlAccessInfo kListAccess = {0, 0, keys::kPrintTypeTicketKey, KQ_PRINT_SETTINGS_KEY("TestListReference")};

const CheckBoxIniData kCheckIni = {0, 0, -1, "Check Title"};
const ControlConstrainInfo kCheckConstrain = {kCheckDisable, {}, {}};
const ControlAccessInfo kCheckAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestCheckTicketKey"), KQ_PRINT_SETTINGS_KEY("TestCheckReference")};

const RadioIniData kRadioAIni = {0, 1, -1, "Radio A", "Radio Summary"};
const RadioIniData kRadioBIni = {0, 0, -1, "Radio B", "Radio Summary"};
const ControlConstrainInfo kRadioAConstrain = {{}, {}, kRadioAUpdate};
const ControlConstrainInfo kRadioBConstrain = {kRadioBDisable, {}, kRadioBUpdate};
const ControlAccessInfo kRadioAAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestRadioATicketKey"), nullptr};
const ControlAccessInfo kRadioBAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestRadioBTicketKey"), nullptr};

const LittleArrayIniData kStepperIni = {0, 10, 10, 0, 59, 1};
const ControlAccessInfo kStepperAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestStepperTicketKey"), KQ_PRINT_SETTINGS_KEY("TestStepperReference")};

const TextEditIniData kTextIni = {"", "", 0, 4};
const TextEditFilterData kTextFilter = {{}, kWide, "Text Error Msg"};
const ControlAccessInfo kTextAccess = {FourCC("TEXT"), FourCC("utf8"), KQ_PRINT_SETTINGS_KEY("TestTextTicketKey"), KQ_PRINT_SETTINGS_KEY("TestTextReference")};

const TextEditIniData kPasswordIni = {"", "", 0, 32};
const TextEditFilterData kPasswordFilter = {{}, kAlnum, "Text Error Msg"};
const ControlAccessInfo kPasswordAccess = {FourCC("TEXT"), FourCC("utf8"), keys::kPrintTypePasswordTicketKey,
                                           keys::kPrintTypePasswordReference};

const InstallableRule kTrayRules[2] = {{"Installed", kCheckOnly}, {"Not", {}}};

const WindowButtonsData kPanelButtons = {{}, {}, {}, {kHelpButton, "Help Btn"}, "TestHelp.htm"};
const WindowButtonsData kWinButtons = {
    {kWinOK, "Alert OK Btn"}, {kWinCancel, "Cancel Btn"}, {kWinRestore, "Restore Btn"}, {}, nullptr};

const ListIniData kWinListIni = {0, 2, 1, kWinListItems};
const ControlAccessInfo kWinListAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestWindowListTicketKey"), nullptr};
const TextEditIniData kWinTextIni = {"init", "dflt", 0, 8};
const TextEditFilterData kWinTextFilter = {{}, kPrintable, "Text Error Msg"};
const ControlAccessInfo kWinTextAccess = {FourCC("TEXT"), FourCC("utf8"), keys::kPrintTypeUserNameTicketKey, nullptr};

const ListIniData kPpdListIni = {0, 1, -1, {}};
const CheckBoxIniData kPpdCheckIni = {0, 0, -1, nullptr};
const TextEditIniData kPpdTextIni = {"", "", 0, 16};
const TextEditFilterData kPpdTextFilter = {{}, kPrintable, "Text Error Msg"};
const ControlAccessInfo kPpdTextAccess = {FourCC("TEXT"), FourCC("utf8"), KQ_PRINT_SETTINGS_KEY("TestStampTicketKey"), nullptr};
const LittleArrayIniData kPpdStepperIni = {0, 3, 3, 1, 5, 1};
const SliderBarIniData kPpdSliderIni = {0, 0, 0, 0, 2};

}  // namespace kq::pde::testpde
