/*
 * Defines the static records the panel build reads: initialisation data, ticket access keys and
 * constraint tables that name the controls a choice disables, hides or updates. The constraint
 * lists are indexed by item. For example, kColorModeDisable has an empty first entry and
 * kColorModeSecond as its second, and kTargetHide has one entry per target colour, in the order of
 * kTargetColorItems. The tag arrays sit in an anonymous namespace with static storage, so the
 * exported records can point into them for the whole run. The window button records pair each
 * role's tag with its label key and, for the two windows, a fixed help page.
 */
#include "image_controls.h"

#include "common/ticket/ticket_keys.h"
#include "image_tags.h"

namespace kq::pde::imagepde {
namespace {

// Colour mode at its second item disables the radios, the image type, RGB
// and CMYK correction lists with their titles, and the image settings button.
constexpr int32_t kColorModeSecond[] = {kBasicRadio,    kAdvancedRadio,      kImageType,      kImageTypeTitle,
                                        kRgbCorrection, kRgbCorrectionTitle, kCmykCorrection, kCmykCorrectionTitle,
                                        kImageSettingButton};
// The empty first entry means the first colour mode item disables nothing.
constexpr ControlIdList kColorModeDisable[] = {{}, kColorModeSecond};

// Basic off hides the image type list; advanced off hides the correction
// lists. Each radio refreshes the other.
constexpr int32_t kImageTypeAndTitle[] = {kImageType, kImageTypeTitle};
constexpr int32_t kCorrectionsAndTitles[] = {kRgbCorrection, kRgbCorrectionTitle, kCmykCorrection,
                                             kCmykCorrectionTitle};
constexpr int32_t kOnlyBasic[] = {kBasicRadio};
constexpr int32_t kOnlyAdvanced[] = {kAdvancedRadio};
constexpr ControlIdList kBasicHide[] = {kImageTypeAndTitle};
constexpr ControlIdList kAdvancedHide[] = {kCorrectionsAndTitles};
constexpr ControlIdList kBasicUpdate[] = {kOnlyAdvanced};
constexpr ControlIdList kAdvancedUpdate[] = {kOnlyBasic};

// Five product types. PluginTypeListCtrlEMF::SetProductType takes a 1-based type, so type 1
// selects "Type00-1" and type 3 selects "Type01".
constexpr const char* kProductTypeItems[] = {"Type00-1", "Type00-2", "Type01", "Type02", "Type03"};

// Adjust colour balance off disables everything else of the window but
// its buttons.
constexpr int32_t kBalanceControls[] = {
    kTargetColorTitle, kTargetColor, kPreview, kLowTitle, kMidTitle, kHighTitle,
    DensityFieldTag(0, 0), DensityFieldTag(0, 1), DensityFieldTag(0, 2), DensityFieldTag(0, 3),
    DensityFieldTag(1, 0), DensityFieldTag(1, 1), DensityFieldTag(1, 2), DensityFieldTag(1, 3),
    DensityFieldTag(2, 0), DensityFieldTag(2, 1), DensityFieldTag(2, 2), DensityFieldTag(2, 3),
    DensityStepperTag(0, 0), DensityStepperTag(0, 1), DensityStepperTag(0, 2), DensityStepperTag(0, 3),
    DensityStepperTag(1, 0), DensityStepperTag(1, 1), DensityStepperTag(1, 2), DensityStepperTag(1, 3),
    DensityStepperTag(2, 0), DensityStepperTag(2, 1), DensityStepperTag(2, 2), DensityStepperTag(2, 3)};
// The single entry covers all 30 tags of kBalanceControls: six titles and lists, 12 fields and 12
// steppers (three ranges by four colours).
constexpr ControlIdList kAdjustDisable[] = {kBalanceControls};

// The fields and steppers of every colour but the chosen one are hidden.
#define KQ_OTHER_COLORS(a, b, c)                                                                       \
  {DensityFieldTag(0, a),   DensityFieldTag(1, a),   DensityFieldTag(2, a),   DensityStepperTag(0, a), \
   DensityStepperTag(1, a), DensityStepperTag(2, a), DensityFieldTag(0, b),   DensityFieldTag(1, b),   \
   DensityFieldTag(2, b),   DensityStepperTag(0, b), DensityStepperTag(1, b), DensityStepperTag(2, b), \
   DensityFieldTag(0, c),   DensityFieldTag(1, c),   DensityFieldTag(2, c),   DensityStepperTag(0, c), \
   DensityStepperTag(1, c), DensityStepperTag(2, c)}
// Each list holds the three fields and three steppers of each of the three other colours, 18 tags
// in all. The chosen colour's six are not in its list.
constexpr int32_t kNotBlack[] = KQ_OTHER_COLORS(kCyan, kMagenta, kYellow);
constexpr int32_t kNotCyan[] = KQ_OTHER_COLORS(kBlack, kMagenta, kYellow);
constexpr int32_t kNotMagenta[] = KQ_OTHER_COLORS(kBlack, kCyan, kYellow);
constexpr int32_t kNotYellow[] = KQ_OTHER_COLORS(kBlack, kCyan, kMagenta);
#undef KQ_OTHER_COLORS
// The order Black, Cyan, Magenta, Yellow matches kTargetColorItems, so item i hides the controls
// of every colour but colour i.
constexpr ControlIdList kTargetHide[] = {kNotBlack, kNotCyan, kNotMagenta, kNotYellow};

constexpr const char* kTargetColorItems[] = {"Target Color Black Text", "Target Color Cyan Text",
                                             "Target Color Magenta Text", "Target Color Yellow Text"};

}  // namespace

const ControlConstrainInfo kColorModeConstrain = {kColorModeDisable, {}, {}};
const RadioIniData kBasicRadioIni = {0, 1, -1, "Basic Setting Radio Text", "Color Settings Summary Text"};
const RadioIniData kAdvancedRadioIni = {0, 0, -1, "Advanced Setting Radio Text", "Color Settings Summary Text"};
const ControlConstrainInfo kBasicRadioConstrain = {{}, kBasicHide, kBasicUpdate};
const ControlConstrainInfo kAdvancedRadioConstrain = {{}, kAdvancedHide, kAdvancedUpdate};
// These bind the two radios to their ticket keys.
const ControlAccessInfo kBasicRadioAccess = {0, 0, keys::kBasicSettingRadioBtnTicketKey, nullptr};
const ControlAccessInfo kAdvancedRadioAccess = {0, 0, keys::kAdvancedSettingRadioBtnTicketKey, nullptr};
// This record has no item texts of its own. AddPpdControls gives it to all six PPD lists.
const ListIniData kPpdListIni = {0, 1, -1, {}};
const ListIniData kProductTypeIni = {0, 1, -1, kProductTypeItems};

const CheckBoxIniData kAdjustCheckIni = {0, 0, -1, "Adjust Color Balance Check Box Text"};
const ControlConstrainInfo kAdjustCheckConstrain = {kAdjustDisable, {}, {}};
const ListIniData kTargetColorIni = {0, 1, -1, kTargetColorItems};
const ControlConstrainInfo kTargetColorConstrain = {{}, kTargetHide, {}};
const ControlAccessInfo kTargetColorAccess = {0, 0, keys::kTargetColorLboxTicketKey, nullptr};

// No title text key.
const CheckBoxIniData kWindowCheckIni = {0, 0, -1, nullptr};

// The range is -3 to +3 in steps of 1, seven values, matching the texts ParseDensityText accepts.
const LittleArrayIniData kDensityIni = {0, 0, 0, -kDensityMaximum, kDensityMaximum, 1};
const SliderBarIniData kBrightnessIni = {0, 0, 0, 0, 0};

// The panel record has no OK or Cancel slot and no help page. CreatePanel copies it and points
// helpPage at the variant's page.
const WindowButtonsData kPanelButtons = {
    {}, {}, {kRestoreButton, "Restore Default Button Text"}, {kHelpButton, "Help Button Text"}, nullptr};
// The colour balance window's help page is fixed, unlike the panel's.
const WindowButtonsData kBalanceButtons = {{kBalanceOK, "OK Button Text"},
                                           {kBalanceCancel, "Cancel Button Text"},
                                           {kBalanceRestore, "Restore Default Button Text"},
                                           {kBalanceHelp, "Help Button Text"},
                                           "ColorBalance.htm"};
const WindowButtonsData kAdjustmentButtons = {{kAdjOK, "OK Button Text"},
                                              {kAdjCancel, "Cancel Button Text"},
                                              {kAdjRestore, "Restore Default Button Text"},
                                              {kAdjHelp, "Help Button Text"},
                                              "ImageAdj.htm"};

}  // namespace kq::pde::imagepde
