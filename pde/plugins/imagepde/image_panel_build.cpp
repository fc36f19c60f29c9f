// Creation of the image options panel's controls and windows.
#include "image_controls.h"
#include "image_panel.h"
#include "image_tags.h"
#include "pde/framework/ppdcontrols/ppd_fields.h"

namespace kq::pde::imagepde {
namespace {

// One row per PPD list: widget tag, title tag, PPD keyword, and whether a user change resets the
// screen list.
struct PanelList {
  int tag;
  int titleTag;
  const char* keyword;
  bool resetsScreen;
};
// Colour mode, output mode, image type and RGB correction reset the screen list; CMYK correction
// and the screen list itself do not.
constexpr PanelList kPanelLists[] = {
    {kColorMode, kColorModeTitle, "QZColorMode", true},
    {kOutputMode, kOutputModeTitle, "QZOutputMode", true},
    {kImageType, kImageTypeTitle, "QZRGBImageType", true},
    {kRgbCorrection, kRgbCorrectionTitle, "QZRGBCorrection", true},
    {kCmykCorrection, kCmykCorrectionTitle, "QZCMYKCorrectionSTD", false},
    {kScreen, kScreenTitle, "QZEngineScreen", false},
};

// The mailbox print type disables the output mode with its title.
constexpr int32_t kOutputModeAndTitle[] = {kOutputMode, kOutputModeTitle};

}  // namespace

void ImageOptionsPDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  // The pointers are cleared before the null-window return, so an earlier build's windows and rule
  // are not kept.
  balance_ = nullptr;
  adjustment_ = nullptr;
  mailbox_ = nullptr;
  if (window == nullptr) return;
  AddPpdControls(window);
  const PreferenceScope user = PreferenceScope::CurrentUser;

  // Both radios join one group and are also owned by the panel.
  RadioGroupEMF* group = AdoptRadioGroup(std::make_unique<RadioGroupEMF>());
  auto basic = std::make_unique<RadioButtonEMF>();
  basic->RadioButton(window->ViewWithTag(kBasicRadio), &kBasicRadioIni, &kBasicRadioConstrain, &kBasicRadioAccess, user);
  // The group gets the raw pointer before ownership moves to the panel. After the move, basic is
  // empty.
  group->RunTimeAddNewControl(basic.get());
  RunTimeAddNewControl(std::move(basic));
  auto advanced = std::make_unique<RadioButtonEMF>();
  advanced->RadioButton(window->ViewWithTag(kAdvancedRadio), &kAdvancedRadioIni, &kAdvancedRadioConstrain,
                        &kAdvancedRadioAccess, user);
  // Kept for IsAdvancedSettingAvailable.
  advanced_ = advanced.get();
  group->RunTimeAddNewControl(advanced.get());
  RunTimeAddNewControl(std::move(advanced));

  auto balanceButton = std::make_unique<PushButtonEMF>();
  balanceButton->CreateControl(window->ViewWithTag(kColorBalanceButton), "Color Balance Button Text",
                               [this] { OpenColorBalance(); });
  RunTimeAddNewControl(std::move(balanceButton));
  auto settingsButton = std::make_unique<PushButtonEMF>();
  settingsButton->CreateControl(window->ViewWithTag(kImageSettingButton), "Image Setting Button Text",
                                [this] { OpenImageSettings(); });
  RunTimeAddNewControl(std::move(settingsButton));
  // A copy, so helpPage can point into helpPage_, which lives as long as the panel.
  WindowButtonsData buttons = kPanelButtons;
  buttons.helpPage = helpPage_.c_str();
  AddWindowButtons(window, buttons);

  auto version = std::make_unique<VersionStringSTextEMF>();
  version->CreateControl(window->ViewWithTag(kVersionText), nullptr, true);
  RunTimeAddNewControl(std::move(version));

  auto types = std::make_unique<PluginTypeListCtrlEMF>();
  types->CreateControl(window->ViewWithTag(kProductTypeList), &kProductTypeIni, nullptr, nullptr, user);
  // Kept so DetectProductType can select and hide it.
  productTypes_ = types.get();
  RunTimeAddNewControl(std::move(types));

  // ApplyMailbox switches this rule, which disables the output mode and its title.
  mailbox_ = AddRule(RuleEffect::Disable, kOutputModeAndTitle);
  // The windows come last. Their pointers were cleared at the top.
  AddWindows();
}

void ImageOptionsPDEkvq27::AddPpdControls(InterfaceWindow* window) {
  const PreferenceScope user = PreferenceScope::CurrentUser;
  for (const PanelList& l : kPanelLists) {
    auto title = std::make_unique<PPDOptionTitleCtrlEMF>();
    title->CreateControl(window->ViewWithTag(l.titleTag), l.keyword);
    RunTimeAddNewControl(std::move(title));
    std::unique_ptr<PPDPopupControlEMF> list =
        l.tag == kRgbCorrection ? std::make_unique<RgbCorrectionList>() : std::make_unique<PPDPopupControlEMF>();
    list->CreateControl(window->ViewWithTag(l.tag), l.keyword, &kPpdListIni,
                        l.tag == kColorMode ? &kColorModeConstrain : nullptr, nullptr, user, l.titleTag);
    list->HideWhenAbsent();
    // Rows flagged resetsScreen return the screen list to its default on a user change.
    if (l.resetsScreen) list->onUserChange = [this] { ResetScreen(); };
    PPDPopupControlEMF* raw = list.get();
    switch (l.tag) {
      case kColorMode: colorMode_ = raw; break;
      case kOutputMode: outputMode_ = raw; break;
      case kRgbCorrection: rgb_ = static_cast<RgbCorrectionList*>(raw); break;
      case kCmykCorrection: cmyk_ = raw; break;
      case kScreen: screen_ = raw; break;
      default: break;
    }
    RunTimeAddNewControl(std::move(list));
  }

  auto brightnessTitle = std::make_unique<PPDOptionTitleCtrlEMF>();
  brightnessTitle->CreateControl(window->ViewWithTag(kBrightnessTitle), "QZBrightness");
  RunTimeAddNewControl(std::move(brightnessTitle));
  auto brightness = std::make_unique<PPDSliderBarControlEMF>();
  brightness->CreateControl(window->ViewWithTag(kBrightness), "QZBrightness", &kBrightnessIni, nullptr, nullptr, user,
                            PPDValueRule::FromMaximum());
  // When the option is absent, the slider's title and both end labels are hidden with it.
  brightness->HideWhenAbsent({kBrightnessTitle, kBrightnessMinText, kBrightnessMaxText});
  brightness_ = brightness.get();
  RunTimeAddNewControl(std::move(brightness));
  constexpr std::pair<int, const char*> kEnds[] = {{kBrightnessMinText, "Brightness Mini Value Statics Text"},
                                                   {kBrightnessMaxText, "Brightness Max Value Statics Text"}};
  for (const auto& [tag, key] : kEnds) {
    auto label = std::make_unique<StaticTextEditControlEMF>();
    // Each end label takes its text from its key.
    label->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, user, nullptr, key);
    RunTimeAddNewControl(std::move(label));
  }
}

void ImageOptionsPDEkvq27::AddWindows() {
  auto balance = std::make_unique<ColorBalanceWndEMF>();
  // The colour balance window is loaded by name from the variant's layout.
  balance->Build(loadNibNamed(InterfaceName(), "ColorBalance"));
  balance_ = balance.get();
  RunTimeAddNewWindow(std::move(balance));

  // The adjustment variant comes from the PPD. When there is no callback, a null PPD is passed.
  const AdjustmentVariant variant = AdjustmentVariantFor(m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr);
  auto adjustment = std::make_unique<ImageAdjustmentWndEMF>();
  // The window's layout name follows the chosen variant.
  adjustment->Build(loadNibNamed(InterfaceName(), AdjustmentWindowName(variant)), variant);
  adjustment_ = adjustment.get();
  RunTimeAddNewWindow(std::move(adjustment));
}

}  // namespace kq::pde::imagepde
