#include "image_panel.h"

#include "image_tags.h"
#include "common/system/os_version.h"
#include "pde/framework/ppd/ppd_checker.h"
#include "pde/framework/store/remembered_values.h"
#include "pde/framework/util/help.h"
#include "pde/framework/util/localize.h"

namespace kq::pde::imagepde {
namespace {

constexpr const char* kBlackChoice = "Black";
constexpr int32_t kOutputModeAndTitle[] = {kOutputMode, kOutputModeTitle};

// The plug-in's one product type detector.
CPPDChecker& Checker() {
  static CPPDChecker checker(kImageOptionsAllKeywords, kImageOptionsProductTypes);
  return checker;
}

// True when the PPD has the option with at least one choice.
bool HasChoices(ppd_file_t* ppd, const char* keyword) {
  const ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, keyword) : nullptr;
  return option != nullptr && option->num_choices > 0;
}

}  // namespace

std::vector<std::string> ImagePanelKeywords() {
  std::vector<std::string> keywords;
  for (const char* const* k = kImageOptionsAllKeywords; *k != nullptr; ++k) keywords.emplace_back(*k);
  keywords.emplace_back("QZBlackOverprint");
  keywords.emplace_back("QZInvalidateColorProfile");
  return keywords;
}

ImageOptionsPDEkvq27::ImageOptionsPDEkvq27(api::HostCallback* callback, const Bundle* bundle, ImageVariant variant)
    : PrintPanelEMF(callback, bundle), variant_(std::move(variant)) {}

std::string ImageOptionsPDEkvq27::Kind() const { return kImagePanelKind; }

std::string ImageOptionsPDEkvq27::panelName() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  if (!LocalizeTableName) LocalizeTableName = StringTableNameFromPPD(ppd);
  if (!thePDEName) thePDEName = TranslateOrMark(pdeBundleRef, "Graphics Title", *LocalizeTableName);
  return *thePDEName;
}

bool ImageOptionsPDEkvq27::InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd) {
  const bool done = PrintPanelEMF::InitializeUserPane(bundle, ppd);
  ApplyPPDKeywords(ppd);
  return done;
}

void ImageOptionsPDEkvq27::ApplyPPDKeywords(ppd_file_t* ppd) {
  CPPDChecker& checker = Checker();
  checker.Init();
  for (const char* const* k = kImageOptionsAllKeywords; *k != nullptr; ++k) checker.AddCheck(*k, HasChoices(ppd, *k));
  productType_.reset();
  if (checker.RunCheck()) {
    productType_ = checker.CurrentProductType();
    if (productTypes_ != nullptr) productTypes_->SetProductType(*productType_);
    if (adjustment_ != nullptr && adjustment_->ProductTypes() != nullptr)
      adjustment_->ProductTypes()->SetProductType(*productType_);
  }
  if (productTypes_ != nullptr) productTypes_->Hide();
  if (adjustment_ != nullptr && adjustment_->ProductTypes() != nullptr) adjustment_->ProductTypes()->Hide();

  // A list whose option the PPD lacks is hidden with its title.
  const std::pair<ImagePPDList*, int> mainLists[] = {{colorMode_, kColorModeTitle},   {outputMode_, kOutputModeTitle},
                                                     {imageType_, kImageTypeTitle},   {rgb_, kRgbCorrectionTitle},
                                                     {cmyk_, kCmykCorrectionTitle},   {screen_, kScreenTitle}};
  for (const auto& [list, titleTag] : mainLists) {
    if (list == nullptr || list->Present()) continue;
    list->Hide();
    if (BaseControlEMF* title = GetPanelControl(titleTag)) title->Hide();
  }
  if (brightness_ != nullptr && !brightness_->Present()) {
    for (int tag : {kBrightness, kBrightnessTitle, kBrightnessMinText, kBrightnessMaxText}) {
      if (BaseControlEMF* c = GetPanelControl(tag)) c->Hide();
    }
  }
  if (adjustment_ != nullptr) {
    for (const auto& [list, titleTag] : adjustment_->Lists()) {
      if (list->Present()) continue;
      list->Hide();
      if (BaseControlEMF* title = adjustment_->GetPanelControl(titleTag)) title->Hide();
    }
  }
  if (balance_ != nullptr) {
    for (int range = 0; range < 3; ++range) {
      for (int color = 0; color < 4; ++color) {
        DensityStepper* s = balance_->Steppers()[range][color];
        if (s == nullptr || s->Present()) continue;
        s->Hide();
        if (BaseControlEMF* field = balance_->GetPanelControl(DensityFieldTag(range, color))) field->Hide();
      }
    }
  }
}

bool ImageOptionsPDEkvq27::LoadValues() {
  syncing_ = true;
  const bool loaded = PrintPanelEMF::LoadValues();
  syncing_ = false;
  return loaded;
}

void ImageOptionsPDEkvq27::ResetScreen() {
  if (syncing_ || screen_ == nullptr || !screen_->Present()) return;
  screen_->SetDefaultValueToUI();
  screen_->SimulationUIEventHandler();
  screen_->GetValueFromUI();
  screen_->SetValueFromUIToControl();
}

bool ImageOptionsPDEkvq27::IsAdvancedSettingAvailable() const {
  return advanced_ != nullptr && advanced_->GetControlPtr() != nullptr && advanced_->GetControlPtr()->IntValue() == 1;
}

bool ImageOptionsPDEkvq27::IsColorModeAvailable() {
  return colorMode_ == nullptr || colorMode_->ShownChoice() != kBlackChoice;
}

bool ImageOptionsPDEkvq27::IsColorBalanceAdjustmentAvailable() const {
  return balance_ != nullptr && balance_->AdjustOn();
}

// Before 10.7 the print type panel remembers its print type in the current
// printer's preferences; from 10.7 on it is in the print settings.
bool ImageOptionsPDEkvq27::getPrintTypeMailbox() {
  const PlatformServices& services = Services();
  std::optional<std::string> value;
  if (services.systemVersion != nullptr && services.systemVersion->Value() < kOsVersion10_7) {
    value = GetPreferenceFromSystem(services.preferences, PreferenceScope::CurrentUser, GetCurrentPrinterString(),
                                    kPrintTypePreferenceKey);
  } else {
    PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
    if (settings != nullptr) value = settings->GetValue(kPrintTypeTicketKey);
  }
  return value && *value == std::to_string(kPrintTypeMailbox);
}

void ImageOptionsPDEkvq27::ApplyMailbox() {
  ppd_file_t* ppd = GetCurrentPPD();
  const ppd_attr_t* attr = ppd != nullptr ? ppdFindAttr(ppd, kMailBoxAttribute, nullptr) : nullptr;
  std::string reserved;
  if (attr != nullptr && attr->value != nullptr && std::string_view(attr->value).size() > 4) reserved = attr->value + 4;
  const bool hold = !reserved.empty() && outputMode_ != nullptr && getPrintTypeMailbox() &&
                    outputMode_->GetSFStringArrayIndex(reserved) >= 0;
  if (hold) outputMode_->SelectChoice(reserved);
  if (hold == mailboxApplied_) return;
  mailboxApplied_ = hold;
  ApplyCounted(*this, kOutputModeAndTitle, false, hold);
}

void ImageOptionsPDEkvq27::willShow() {
  PrintPanelEMF::willShow();
  ApplyMailbox();
}

void ImageOptionsPDEkvq27::MarkRgbCorrectionForPrint() {
  if (rgb_ == nullptr || !rgb_->Present() || m_pPDECallbackObj == nullptr) return;
  const bool none = !IsAdvancedSettingAvailable() || !IsColorModeAvailable();
  const std::string choice = none ? std::string(kNoneChoice) : rgb_->ShownChoice();
  ppd_file_t* ppd = GetCurrentPPD();
  ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, "QZRGBCorrection") : nullptr;
  if (choice.empty() || option == nullptr || ppdFindChoice(option, choice.c_str()) == nullptr) return;
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, "QZRGBCorrection");
  if (marked != nullptr && choice == marked->choice) return;
  m_pPDECallbackObj->willChangePPDOptionKeyValue("QZRGBCorrection", choice);
}

bool ImageOptionsPDEkvq27::shouldPrint() {
  if (firstInit_) SimulationOpenPDE();
  MarkRgbCorrectionForPrint();
  return PrintPanelEMF::shouldPrint();
}

bool ImageOptionsPDEkvq27::saveValuesAndReturnError() {
  if (firstInit_) SimulationOpenPDE();
  MarkRgbCorrectionForPrint();
  return PrintPanelEMF::saveValuesAndReturnError();
}

void ImageOptionsPDEkvq27::OpenColorBalance() {
  if (balance_ != nullptr) balance_->Activate();
}

void ImageOptionsPDEkvq27::OpenImageSettings() {
  if (adjustment_ == nullptr) return;
  if (adjustment_->Activate(IsAdvancedSettingAvailable(), productType_.value_or(-1)) != 1) return;
  // The window's corrections become the panel's, with their change handling.
  if (cmyk_ != nullptr && cmyk_->ReloadFromPPD()) cmyk_->SimulationUIEventHandler();
  if (rgb_ != nullptr && rgb_->ReloadFromPPD()) {
    rgb_->SimulationUIEventHandler();
    ResetScreen();
  }
  UpdateConflictsPanelControlFromPPD(GetCurrentPPD());
}

void ImageOptionsPDEkvq27::RestoreDefaults() {
  for (const auto& c : fCtrlGroupArray) {
    if (c.get() == productTypes_) continue;
    c->SetDefaultValueToUI();
    c->SimulationUIEventHandler();
  }
  ApplyMailbox();
}

void ImageOptionsPDEkvq27::ShowHelp() {
  const PlatformServices& services = Services();
  if (services.helpViewer != nullptr)
    GotoHelpPage(pdeBundleRef, *services.helpViewer, variant_.HelpPage() + ".htm", "", "HelpBookName");
}

bool ImageOptionsPDEkvq27::shouldShowHelp() {
  ShowHelp();
  return Services().helpViewer == nullptr;
}

void ImageOptionsPDEkvq27::GetSummaryText(api::SummaryInfo& summary) {
  if (windowRef != nullptr) SetValueFromUIToControl();
  for (const auto& c : fCtrlGroupArray) {
    if (c.get() != productTypes_) c->GetSummaryText(summary);
  }
  const bool color = IsColorModeAvailable();
  if (adjustment_ != nullptr && color) adjustment_->AddSummary(summary, IsAdvancedSettingAvailable());
  if (balance_ != nullptr) balance_->AddSummary(summary, color);
}

std::vector<std::unique_ptr<api::Panel>> ImageOptionsPDEPluginkvq27::PDEPanelsForType(std::string_view type,
                                                                                     api::HostCallback* host) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  if (type != api::kPrintDialogType || host == nullptr || host->ppdFile() == nullptr || PluginBundle() == nullptr)
    return panels;
  std::optional<ImageVariant> variant = ImageVariantOf(host->ppdFile());
  if (!variant || !VariantAvailable(*PluginBundle(), *variant)) return panels;
  panels.push_back(std::make_unique<ImageOptionsPDEkvq27>(host, PluginBundle(), std::move(*variant)));
  return panels;
}

}  // namespace kq::pde::imagepde
