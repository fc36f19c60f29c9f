/*
 * Builds the image adjustment window: two group boxes, a title and a list for each of six PPD
 * keywords, a check box chosen by the variant, a product type list, the buttons and three counted
 * rules. Build keeps non-owning pointers to controls it hands to RunTimeAddNewControl by move, and
 * ApplyWindowRules later reads them together with the advanced flag and product type that
 * SetPanelState stores beforehand. The CMYK list's change callback re-applies the "None" rule
 * while the user edits. AddSummary walks the kept lists in the order Build created them.
 */
#include "adjustment_window.h"

#include "image_controls.h"
#include "image_tags.h"
#include "pde/framework/ppdcontrols/ppd_fields.h"
#include "product_types.h"

namespace kq::pde::imagepde {
namespace {

// Pairs a list's view tag with its title's tag and the PPD keyword that both controls read.
struct WindowList {
  int tag;
  int titleTag;
  const char* keyword;
};
// Build creates the lists in this order, so lists_ and the summary lines follow it too.
constexpr WindowList kWindowLists[] = {
    {kAdjRgbCorrection, kAdjRgbCorrectionTitle, "QZRGBCorrection"},
    {kAdjInputProfile, kAdjInputProfileTitle, "QZRGBInputProfile"},
    {kAdjGammaCorrection, kAdjGammaCorrectionTitle, "QZRGBGammaCorrection"},
    {kAdjColorTemperature, kAdjColorTemperatureTitle, "QZColorTemperature"},
    {kAdjCmykCorrection, kAdjCmykCorrectionTitle, "QZCMYKCorrectionSTD"},
    {kAdjTargetPaper, kAdjTargetPaperTitle, "QZCMYKCorrectionTarget"},
};

// Advanced settings off disables the RGB correction, input profile, colour
// temperature, CMYK correction and target paper lists with their titles;
// gamma correction stays.
constexpr int32_t kAdvancedOffLists[] = {kAdjRgbCorrection,         kAdjInputProfile,         kAdjColorTemperature,
                                         kAdjCmykCorrection,        kAdjTargetPaper,          kAdjRgbCorrectionTitle,
                                         kAdjInputProfileTitle,     kAdjColorTemperatureTitle, kAdjCmykCorrectionTitle,
                                         kAdjTargetPaperTitle};
// Both the CMYK "None" rule (disable) and the Type02 rule (hide) act on this pair.
constexpr int32_t kTargetPaperAndTitle[] = {kAdjTargetPaper, kAdjTargetPaperTitle};

}  // namespace

// BlackOverprint is tested first, so a PPD with both options gets the overprint variant.
AdjustmentVariant AdjustmentVariantFor(ppd_file_t* ppd) {
  if (ppd == nullptr) return AdjustmentVariant::Standard;
  if (ppdFindOption(ppd, "QZBlackOverprint") != nullptr) return AdjustmentVariant::BlackOverprint;
  if (ppdFindOption(ppd, "QZInvalidateColorProfile") != nullptr) return AdjustmentVariant::InvalidateColorProfile;
  return AdjustmentVariant::Standard;
}

// Standard and any value not listed fall through to the plain window name.
const char* AdjustmentWindowName(AdjustmentVariant variant) {
  switch (variant) {
    case AdjustmentVariant::BlackOverprint: return "ImageAdjustmentBlackOver";
    case AdjustmentVariant::InvalidateColorProfile: return "ImageAdjustmentInvalidateProfile";
    case AdjustmentVariant::Standard: break;
  }
  return "ImageAdjustment";
}

void ImageAdjustmentWndEMF::Build(InterfaceWindow* window, AdjustmentVariant variant) {
  PopupWinInPanel(window, "Image Type Window Title String");
  // Cleared before the null check, so a repeated Build never keeps pointers from an earlier build,
  // even when the window is null.
  lists_.clear();
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;

  auto rgbGroup = std::make_unique<GroupBoxControlEMF>();
  rgbGroup->CreateControl(window->ViewWithTag(kAdjRgbGroup), "RGB Color Correction Text");
  RunTimeAddNewControl(std::move(rgbGroup));
  auto cmykGroup = std::make_unique<GroupBoxControlEMF>();
  cmykGroup->CreateControl(window->ViewWithTag(kAdjCmykGroup), "CMYK Color Correction Text");
  RunTimeAddNewControl(std::move(cmykGroup));

  for (const WindowList& l : kWindowLists) {
    auto title = std::make_unique<PPDOptionTitleCtrlEMF>();
    title->CreateControl(window->ViewWithTag(l.titleTag), l.keyword);
    RunTimeAddNewControl(std::move(title));
    // Only the RGB correction list uses the RgbCorrectionList subclass; the other five are plain
    // PPD lists.
    std::unique_ptr<PPDPopupControlEMF> list =
        l.tag == kAdjRgbCorrection ? std::make_unique<RgbCorrectionList>() : std::make_unique<PPDPopupControlEMF>();
    list->CreateControl(window->ViewWithTag(l.tag), l.keyword, &kPpdListIni, nullptr, nullptr, user, l.titleTag);
    list->HideWhenAbsent();
    // The CMYK list is remembered so ApplyCmykNone can read its shown choice; the callback
    // re-evaluates the rule on each user change, not only when the window opens.
    if (l.tag == kAdjCmykCorrection) {
      cmyk_ = list.get();
      list->onUserChange = [this] { ApplyCmykNone(); };
    }
    if (l.tag == kAdjTargetPaper) targetPaper_ = list.get();
    lists_.push_back(list.get());
    RunTimeAddNewControl(std::move(list));
  }

  // The Standard variant adds neither the black group nor a check box.
  if (variant != AdjustmentVariant::Standard) {
    auto blackGroup = std::make_unique<GroupBoxControlEMF>();
    blackGroup->CreateControl(window->ViewWithTag(kAdjBlackGroup), "Black Text");
    RunTimeAddNewControl(std::move(blackGroup));
    const bool overprint = variant == AdjustmentVariant::BlackOverprint;
    auto check = std::make_unique<PPDCheckBoxEMF>();
    check->PPDCheckBox(window->ViewWithTag(overprint ? kAdjBlackOverprint : kAdjInvalidateProfile),
                       overprint ? "QZBlackOverprint" : "QZInvalidateColorProfile", &kWindowCheckIni, nullptr,
                       nullptr, user);
    RunTimeAddNewControl(std::move(check));
  }

  auto types = std::make_unique<PluginTypeListCtrlEMF>();
  types->CreateControl(window->ViewWithTag(kAdjProductTypeList), &kProductTypeIni, nullptr, nullptr, user);
  productTypes_ = types.get();
  RunTimeAddNewControl(std::move(types));

  AddWindowButtons(window, kAdjustmentButtons);
  // Each rule is kept so ApplyWindowRules and ApplyCmykNone can switch it on or off later.
  cmykNone_ = AddRule(RuleEffect::Disable, kTargetPaperAndTitle);
  advancedOff_ = AddRule(RuleEffect::Disable, kAdvancedOffLists);
  type02_ = AddRule(RuleEffect::Hide, kTargetPaperAndTitle);
}

void ImageAdjustmentWndEMF::SetPanelState(bool advanced, int productType) {
  advanced_ = advanced;
  productType_ = productType;
}

void ImageAdjustmentWndEMF::ApplyCmykNone() {
  // With no CMYK list, the condition is false, so the target paper stays enabled.
  if (cmykNone_ != nullptr) cmykNone_->Set(cmyk_ != nullptr && cmyk_->ShownChoice() == kNoneChoice);
}

void ImageAdjustmentWndEMF::ApplyWindowRules() {
  ApplyCmykNone();
  // Advanced settings off disables the lists in kAdvancedOffLists; gamma correction is not among
  // them.
  if (advancedOff_ != nullptr) advancedOff_->Set(!advanced_);
  // The default product type -1 never equals Type02, so the target paper stays shown until
  // SetPanelState sets a type.
  if (type02_ != nullptr) type02_->Set(productType_ == Type02);
}

void ImageAdjustmentWndEMF::RestoreDefaults() {
  PopupWinInPanelEMF::RestoreDefaults();
  // Run after the base restore so the target paper rule follows the CMYK choice that the defaults
  // leave shown.
  ApplyCmykNone();
}

void ImageAdjustmentWndEMF::AddSummary(api::SummaryInfo& summary, bool advanced) {
  for (PPDPopupControlEMF* list : lists_) {
    // Without advanced settings the target paper line is left out, whatever its value.
    if (list == targetPaper_ && !advanced) continue;
    // A list adds a line only if the PPD has its option and nothing currently hides it.
    if (list->Present() && list->HideCount() < 1) list->AddSummaryLine(summary);
  }
  // Check boxes are found by type among all the window's controls; of the controls Build creates,
  // only the variant's check box is one.
  for (const auto& c : fCtrlGroupArray) {
    if (auto* check = dynamic_cast<PPDCheckBoxEMF*>(c.get())) check->GetSummaryText(summary);
  }
}

}  // namespace kq::pde::imagepde
