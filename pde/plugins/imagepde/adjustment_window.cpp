#include "adjustment_window.h"

#include "image_controls.h"
#include "image_tags.h"
#include "pde/framework/util/help.h"
#include "window_buttons.h"

namespace kq::pde::imagepde {
namespace {

struct WindowList {
  int tag;
  int titleTag;
  const char* keyword;
};
constexpr WindowList kWindowLists[] = {
    {kAdjRgbCorrection, kAdjRgbCorrectionTitle, "QZRGBCorrection"},
    {kAdjInputProfile, kAdjInputProfileTitle, "QZRGBInputProfile"},
    {kAdjGammaCorrection, kAdjGammaCorrectionTitle, "QZRGBGammaCorrection"},
    {kAdjColorTemperature, kAdjColorTemperatureTitle, "QZColorTemperature"},
    {kAdjCmykCorrection, kAdjCmykCorrectionTitle, "QZCMYKCorrectionSTD"},
    {kAdjTargetPaper, kAdjTargetPaperTitle, "QZCMYKCorrectionTarget"},
};

// Advanced settings off disables every list of the window with its title.
constexpr int32_t kAllLists[] = {kAdjRgbCorrection,      kAdjInputProfile,      kAdjGammaCorrection,
                                 kAdjColorTemperature,   kAdjCmykCorrection,    kAdjTargetPaper,
                                 kAdjRgbCorrectionTitle, kAdjInputProfileTitle, kAdjGammaCorrectionTitle,
                                 kAdjColorTemperatureTitle, kAdjCmykCorrectionTitle, kAdjTargetPaperTitle};
constexpr int32_t kTargetPaperAndTitle[] = {kAdjTargetPaper, kAdjTargetPaperTitle};
constexpr int kType02 = 4;

}  // namespace

AdjustmentVariant AdjustmentVariantFor(ppd_file_t* ppd) {
  if (ppd == nullptr) return AdjustmentVariant::Standard;
  if (ppdFindOption(ppd, "QZBlackOverprint") != nullptr) return AdjustmentVariant::BlackOverprint;
  if (ppdFindOption(ppd, "QZInvalidateColorProfile") != nullptr) return AdjustmentVariant::InvalidateColorProfile;
  return AdjustmentVariant::Standard;
}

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
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;

  auto rgbGroup = std::make_unique<GroupBoxControlEMF>();
  rgbGroup->CreateControl(window->ViewWithTag(kAdjRgbGroup), "RGB Color Correction Text");
  RunTimeAddNewControl(std::move(rgbGroup));
  auto cmykGroup = std::make_unique<GroupBoxControlEMF>();
  cmykGroup->CreateControl(window->ViewWithTag(kAdjCmykGroup), "CMYK Color Correction Text");
  RunTimeAddNewControl(std::move(cmykGroup));

  for (const WindowList& l : kWindowLists) {
    auto title = std::make_unique<OptionTitleLabel>();
    title->CreateControl(window->ViewWithTag(l.titleTag), l.keyword);
    RunTimeAddNewControl(std::move(title));
    std::unique_ptr<ImagePPDList> list =
        l.tag == kAdjRgbCorrection ? std::make_unique<RgbCorrectionList>() : std::make_unique<ImagePPDList>();
    list->CreateControl(window->ViewWithTag(l.tag), l.keyword, &kPpdListIni, nullptr, nullptr, user, l.titleTag);
    if (l.tag == kAdjRgbCorrection) rgb_ = static_cast<RgbCorrectionList*>(list.get());
    if (l.tag == kAdjCmykCorrection) {
      cmyk_ = list.get();
      list->onUserChange = [this] { ApplyCmykNone(); };
    }
    if (l.tag == kAdjTargetPaper) targetPaper_ = list.get();
    lists_.emplace_back(list.get(), l.titleTag);
    RunTimeAddNewControl(std::move(list));
  }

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

  auto types = std::make_unique<ProductTypeList>();
  types->CreateControl(window->ViewWithTag(kAdjProductTypeList), &kProductTypeIni, nullptr, nullptr, user);
  productTypes_ = types.get();
  RunTimeAddNewControl(std::move(types));

  auto ok = std::make_unique<ActionButton>([this] { Ok(); });
  ok->CreateControl(window->ViewWithTag(kAdjOK), "OK Button Text", "OK");
  RunTimeAddNewControl(std::move(ok));
  auto cancel = std::make_unique<ActionButton>([this] { Cancel(); });
  cancel->CreateControl(window->ViewWithTag(kAdjCancel), "Cancel Button Text", "Cancel");
  RunTimeAddNewControl(std::move(cancel));
  auto restore = std::make_unique<ActionButton>([this] { Restore(); });
  restore->CreateControl(window->ViewWithTag(kAdjRestore), "Restore Default Button Text", "Restore");
  RunTimeAddNewControl(std::move(restore));
  auto help = std::make_unique<ActionButton>([this] { Help(); });
  help->CreateControl(window->ViewWithTag(kAdjHelp), "Help Button Text", "Help");
  RunTimeAddNewControl(std::move(help));
}

std::vector<std::string> ImageAdjustmentWndEMF::Keywords() {
  std::vector<std::string> keywords;
  for (const WindowList& l : kWindowLists) keywords.emplace_back(l.keyword);
  keywords.emplace_back("QZBlackOverprint");
  keywords.emplace_back("QZInvalidateColorProfile");
  return keywords;
}

void ImageAdjustmentWndEMF::Toggle(bool on, bool& applied, ControlIdList ids, bool hide) {
  if (on == applied) return;
  applied = on;
  ApplyCounted(*this, ids, hide, on);
}

void ImageAdjustmentWndEMF::ApplyCmykNone() {
  const bool none = cmyk_ != nullptr && cmyk_->ShownChoice() == kNoneChoice;
  Toggle(none, cmykNoneApplied_, kTargetPaperAndTitle, false);
}

int ImageAdjustmentWndEMF::Activate(bool advanced, int productType) {
  if (windowRef == nullptr) return -1;
  const std::vector<std::string> keywords = Keywords();
  marks_.Save(GetCurrentPPD(), keywords);
  Open();
  ApplyCmykNone();
  Toggle(!advanced, advancedOffApplied_, kAllLists, false);
  Toggle(productType == kType02, type02Applied_, kTargetPaperAndTitle, true);
  api::HostCallback* host = GetCurrentPDECallbackObj();
  return host != nullptr ? host->RunModal(*this) : -1;
}

void ImageAdjustmentWndEMF::Ok() {
  SycValueFromUI();
  SetValueFromUIToControl();
  DeactivateWindow(1);
}

void ImageAdjustmentWndEMF::Cancel() {
  marks_.Restore(this);
  Open();
  ApplyCmykNone();
  DeactivateWindow(0);
}

void ImageAdjustmentWndEMF::Restore() {
  SetDefaultValueToUI();
  ApplyCmykNone();
}

void ImageAdjustmentWndEMF::Help() {
  const PlatformServices& services = Services();
  if (services.helpViewer != nullptr) GotoHelpPage(GetPDEBundleRef(), *services.helpViewer, "ImageAdj.htm", "", "HelpBookName");
}

void ImageAdjustmentWndEMF::AddSummary(api::SummaryInfo& summary, bool advanced) {
  for (const auto& [list, titleTag] : lists_) {
    if (list == targetPaper_ && !advanced) continue;
    if (list->Present() && list->HideCount() < 1) list->AddSummaryLine(summary);
  }
  for (const auto& c : fCtrlGroupArray) {
    if (auto* check = dynamic_cast<PPDCheckBoxEMF*>(c.get())) check->GetSummaryText(summary);
  }
}

}  // namespace kq::pde::imagepde
