/*
 * Implements the image options panel's runtime behaviour and the plug-in's panel factory.
 * PanelsFor creates a panel only when the PPD yields a variant that the bundle makes available.
 * After initialisation, the product type is found from which of the panel's keywords have choices
 * and is pushed to both hidden product type lists. Before print or save, the RGB correction to use
 * is marked in the PPD. Showing the panel and restoring defaults both reapply the mailbox rule to
 * the output mode. The syncing_ flag, set around LoadValues, stops ResetScreen from resetting the
 * screen list while values load. The summary joins the controls' lines with those of the two
 * windows.
 */
#include "image_panel.h"

#include "common/system/os_version.h"
#include "common/ticket/ticket_keys.h"
#include "image_tags.h"
#include "pde/api/panel_kinds.h"
#include "pde/framework/ppd/ppd_checker.h"
#include "pde/framework/store/remembered_values.h"
#include "pde/framework/util/localize.h"
#include "product_types.h"

namespace kq::pde::imagepde {
namespace {

constexpr const char* kBlackChoice = "Black";

// The plug-in's one product type detector.
CPPDChecker& Checker() {
  // A function-local static, built on the first call and shared by every panel. DetectProductType
  // calls Init before adding its checks.
  static CPPDChecker checker(kImageOptionsAllKeywords, kImageOptionsProductTypes);
  return checker;
}

// True when the PPD has the option with at least one choice.
bool HasChoices(ppd_file_t* ppd, const char* keyword) {
  const ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, keyword) : nullptr;
  // A missing PPD, a missing option or an option with zero choices gives false.
  return option != nullptr && option->num_choices > 0;
}

}  // namespace

std::vector<std::string> ImagePanelKeywords() {
  std::vector<std::string> keywords;
  // The keyword table ends at a null pointer.
  for (const char* const* k = kImageOptionsAllKeywords; *k != nullptr; ++k) keywords.emplace_back(*k);
  keywords.emplace_back("QZBlackOverprint");
  keywords.emplace_back("QZInvalidateColorProfile");
  return keywords;
}

ImageOptionsPDEkvq27::ImageOptionsPDEkvq27(api::HostCallback* callback, const Bundle* bundle, ImageVariant variant)
    : PrintPanelEMF(callback, bundle), variant_(std::move(variant)), helpPage_(variant_.HelpPage() + ".htm") {}

std::string ImageOptionsPDEkvq27::Kind() const { return api::kImageOptionsKind; }

std::string ImageOptionsPDEkvq27::panelName() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  // The table name and the title are computed on the first call and cached after that.
  if (!LocalizeTableName) LocalizeTableName = StringTableNameFromPPD(ppd);
  if (!thePDEName) thePDEName = TranslateOrMark(pdeBundleRef, "Graphics Title", *LocalizeTableName);
  return *thePDEName;
}

bool ImageOptionsPDEkvq27::InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd) {
  // Detection runs after the base initialisation; its result does not change the returned value.
  const bool done = PrintPanelEMF::InitializeUserPane(bundle, ppd);
  DetectProductType(ppd);
  return done;
}

void ImageOptionsPDEkvq27::DetectProductType(ppd_file_t* ppd) {
  CPPDChecker& checker = Checker();
  checker.Init();
  for (const char* const* k = kImageOptionsAllKeywords; *k != nullptr; ++k) checker.AddCheck(*k, HasChoices(ppd, *k));
  // The type is cleared first, so a failed check leaves no type from an earlier PPD. The lists
  // then keep their current selection.
  productType_.reset();
  PluginTypeListCtrlEMF* windowTypes = adjustment_ != nullptr ? adjustment_->ProductTypes() : nullptr;
  if (checker.RunCheck()) {
    productType_ = checker.CurrentProductType();
    if (productTypes_ != nullptr) productTypes_->SetProductType(*productType_);
    if (windowTypes != nullptr) windowTypes->SetProductType(*productType_);
  }
  // Both lists are hidden whether or not a type was found.
  if (productTypes_ != nullptr) productTypes_->PPDCtrlHide();
  if (windowTypes != nullptr) windowTypes->PPDCtrlHide();
}

bool ImageOptionsPDEkvq27::LoadValues() {
  // syncing_ is true only during the base load, so ResetScreen does nothing while loading.
  syncing_ = true;
  const bool loaded = PrintPanelEMF::LoadValues();
  syncing_ = false;
  return loaded;
}

void ImageOptionsPDEkvq27::ResetScreen() {
  if (syncing_ || screen_ == nullptr || !screen_->Present()) return;
  // The order matters: the default is put in the UI, the change handling is run, the value is read
  // back and then it is stored in the control.
  screen_->SetDefaultValueToUI();
  screen_->SimulationUIEventHandler();
  screen_->GetValueFromUI();
  screen_->SetValueFromUIToControl();
}

bool ImageOptionsPDEkvq27::IsAdvancedSettingAvailable() const {
  return advanced_ != nullptr && advanced_->GetControlPtr() != nullptr && advanced_->GetControlPtr()->IntValue() == 1;
}

bool ImageOptionsPDEkvq27::IsColorModeAvailable() {
  // Without a colour mode list, colour counts as available.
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
  // Without a system version service, the print settings path is taken.
  if (services.systemVersion != nullptr && services.systemVersion->Value() < kOsVersion10_7) {
    value = GetPreferenceFromSystem(services.preferences, PreferenceScope::CurrentUser, GetCurrentPrinterString(),
                                    keys::kPrintTypeReference);
  } else {
    PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
    if (settings != nullptr) value = settings->GetValue(keys::kPrintTypeTicketKey);
  }
  // The stored value is compared with the decimal text of kPrintTypeMailbox.
  return value && *value == std::to_string(keys::kPrintTypeMailbox);
}

void ImageOptionsPDEkvq27::ApplyMailbox() {
  ppd_file_t* ppd = GetCurrentPPD();
  const ppd_attr_t* attr = ppd != nullptr ? ppdFindAttr(ppd, kMailBoxAttribute, nullptr) : nullptr;
  std::string reserved;
  // The reserved choice is the attribute value after its first four characters. A value of four
  // characters or fewer gives none.
  if (attr != nullptr && attr->value != nullptr && std::string_view(attr->value).size() > 4) reserved = attr->value + 4;
  // The output mode is held only when all four hold: a reserved choice exists, the list exists,
  // the print type is mailbox and the list has that choice.
  const bool hold = !reserved.empty() && outputMode_ != nullptr && getPrintTypeMailbox() &&
                    outputMode_->GetSFStringArrayIndex(reserved) >= 0;
  if (hold) outputMode_->SelectChoice(reserved);
  // The rule is set on every call, false included, so it lets go of the output mode once the
  // conditions stop holding.
  if (mailbox_ != nullptr) mailbox_->Set(hold);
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
  // An empty choice, or one the PPD's QZRGBCorrection option lacks, marks nothing.
  if (choice.empty() || option == nullptr || ppdFindChoice(option, choice.c_str()) == nullptr) return;
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, "QZRGBCorrection");
  // A choice already marked is not sent again.
  if (marked != nullptr && choice == marked->choice) return;
  m_pPDECallbackObj->willChangePPDOptionKeyValue("QZRGBCorrection", choice);
}

bool ImageOptionsPDEkvq27::shouldPrint() {
  // While firstInit_ is set, the open is simulated first, so the marking and the base step work on
  // set-up controls.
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
  if (balance_ != nullptr) balance_->ActivateWindow();
}

void ImageOptionsPDEkvq27::OpenImageSettings() {
  if (adjustment_ == nullptr) return;
  // The window gets -1 when no product type was detected.
  adjustment_->SetPanelState(IsAdvancedSettingAvailable(), productType_.value_or(-1));
  // A window that is not accepted changes nothing on the panel.
  if (adjustment_->ActivateWindow() != kWindowAccepted) return;
  // The window's corrections become the panel's, with their change handling.
  if (cmyk_ != nullptr && cmyk_->ReloadFromPPD()) cmyk_->SimulationUIEventHandler();
  if (rgb_ != nullptr && rgb_->ReloadFromPPD()) {
    rgb_->SimulationUIEventHandler();
    // Only an RGB change resets the screen list, in line with kPanelLists, where CMYK does not
    // reset it.
    ResetScreen();
  }
  // Conflicts are refreshed after the corrections may have changed.
  UpdateConflictsPanelControlFromPPD(GetCurrentPPD());
}

void ImageOptionsPDEkvq27::RestoreDefaults() {
  PrintPanelEMF::RestoreDefaults();
  ApplyMailbox();
}

// While the mailbox rule holds the output mode, its line shows the
// reserved choice; the brightness slider adds its line while shown.
void ImageOptionsPDEkvq27::GetSummaryText(api::SummaryInfo& summary) {
  // While the window exists, the UI values are stored first, so the summary reflects what is
  // shown.
  if (windowRef != nullptr) SetValueFromUIToControl();
  for (const auto& c : fCtrlGroupArray) {
    if (c.get() == outputMode_ && mailbox_ != nullptr && mailbox_->Applied()) {
      outputMode_->AddSummaryLine(summary);
    } else if (c.get() == brightness_) {
      if (brightness_->ToGetSummaryText()) brightness_->AddSummaryLine(summary);
    } else {
      c->GetSummaryText(summary);
    }
  }
  const bool color = IsColorModeAvailable();
  // The adjustment lines appear only when colour is available. The colour balance window is always
  // asked and is told whether colour is available.
  if (adjustment_ != nullptr && color) adjustment_->AddSummary(summary, IsAdvancedSettingAvailable());
  if (balance_ != nullptr) balance_->AddSummary(summary, color);
}

std::vector<std::unique_ptr<api::Panel>> ImageOptionsPDEPluginkvq27::PanelsFor(api::HostCallback* host,
                                                                              ppd_file_t* ppd,
                                                                              const Bundle* bundle) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  std::optional<ImageVariant> variant = ImageVariantOf(ppd);
  // No variant, or one not available in the bundle, gives an empty list and no panel.
  if (!variant || !VariantAvailable(*bundle, *variant)) return panels;
  panels.push_back(std::make_unique<ImageOptionsPDEkvq27>(host, bundle, std::move(*variant)));
  return panels;
}

}  // namespace kq::pde::imagepde
