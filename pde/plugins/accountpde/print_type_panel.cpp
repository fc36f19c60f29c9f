/*
 * Runs the print type panel: a list of job types, one setup window for each held type, and the
 * user name and document name values those windows share. CreatePanel builds the controls and the
 * four windows and registers the list's remembered value. LoadValues loads the remembered values
 * and the shared values, then falls back to normal print when the stored type is not offered. At
 * print, shouldPrint checks the secure password's minimum length, then stores and writes.
 * saveValuesAndReturnError does the same unless print has just written; writtenByPrint_ lets it
 * skip exactly once.
 */
#include "print_type_panel.h"

#include <unistd.h>

#include <cstring>

#include "account_keys.h"
#include "account_tags.h"
#include "pde/api/panel_kinds.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/store/settings_store.h"
#include "pde/framework/util/localize.h"
#include "pde/framework/util/text_utils.h"

namespace kq::pde::accountpde {
namespace {

// The list's value n is row n-1, so this order is the order of the item values.
constexpr const char* kTypeItems[] = {"Job Type None", "Job Type Secure", "Job Type Sample", "Job Type Time",
                                      "Job Type MBN"};
constexpr ListIniData kTypeListIni{0, kTypeNormal, -1, kTypeItems};
constexpr ControlAccessInfo kTypeListAccess{0, 0, keys::kPrintTypeTicketKey, keys::kPrintTypeReference};
// Setup is disabled while the list is at normal print.
constexpr int32_t kSetupOnly[] = {kSetupButton};
// One disable list per item; only the first item, normal print, disables Setup.
constexpr ControlIdList kTypeListDisable[] = {kSetupOnly, {}, {}, {}, {}};
constexpr ControlConstrainInfo kTypeListConstrain{kTypeListDisable, {}, {}};
constexpr int kEncrypted[] = {kSecurePassword, kMailboxPassword};
// Used when the login name is empty or not printable ASCII.
constexpr const char* kLoginFallback = "UnknownUser";

ppd_file_t* PpdOf(api::HostCallback* host) { return host != nullptr ? host->ppdFile() : nullptr; }

// True when every character is printable ASCII.
bool PrintableAsciiText(std::string_view text) {
  for (unsigned char c : text) {
    // Tests bytes, so any non-ASCII UTF-8 name is refused.
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Storage rules: false when the printer's storage allows only normal print.
bool StorageAllowsHeld(ppd_file_t* ppd) {
  // With no PPD, or with a secure print default of "True", held types stay available.
  if (ppd == nullptr) return true;
  const ppd_attr_t* secure = ppdFindAttr_ALT(ppd, "QZPTSecurePrintDefault");
  if (secure != nullptr && secure->value != nullptr && std::strcmp(secure->value, "True") == 0) return true;
  ppd_option_t* disk = ppdFindOption(ppd, "QZHardDisk");
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, "QZHardDisk");
  // Without the disk option or a marked choice, held types are allowed.
  if (disk == nullptr || marked == nullptr) return true;
  if (disk->ui == PPD_UI_PICKONE) return std::strcmp(marked->choice, "None") != 0;
  // When a boolean disk is off, the RAM disk choice decides; without a RAM disk choice the disk's
  // own "False" is compared, which forbids held types.
  if (disk->ui == PPD_UI_BOOLEAN && std::strcmp(marked->choice, "False") == 0) {
    const ppd_choice_t* ram = ppdFindMarkedChoice(ppd, "QZRAMDisk");
    return std::strcmp((ram != nullptr ? ram : marked)->choice, "False") != 0;
  }
  return true;
}

}  // namespace

// ---- List ---------------------------------------------------------------------

void PTListCtrlEMF::InitializeMenu(const Bundle* bundle, ppd_file_t* ppd) {
  // The base menu is built first, then replaced with the offered items.
  PopupControlEMF::InitializeMenu(bundle, ppd);
  if (ControlPtr == nullptr || panel_ == nullptr) return;
  // The count cuts kTypeItems to its leading entries: the mailbox item is offered only when the
  // PPD has mailbox settings.
  const int items = panel_->getPDEType() == kPrintTypeDefault04 ? kTypeSample : panel_->HasMailbox() ? kTypeMailbox
                                                                                                      : kTypeDelayed;
  // Rebuild with only the offered items.
  ControlPtr->RemoveAllItems();
  for (int row = 0; row < items; ++row) {
    // An untranslated key is shown as it stands.
    const std::optional<std::string> title = Translate(kTypeItems[row]);
    ControlPtr->AddItem(title ? *title : std::string(kTypeItems[row]));
    ControlPtr->SetItemRepresentedObject(row, kTypeItems[row]);
  }
  const bool held = StorageAllowsHeld(ppd);
  // Row 0, normal print, stays enabled; every other row follows the storage rules.
  for (int row = 1; row < items; ++row) ControlPtr->SetItemEnabled(row, held);
}

bool PTListCtrlEMF::Offers(int value) const {
  // Values start at 1; a value out of range, a disabled list or a disabled row is not offered.
  if (ControlPtr == nullptr || value < 1 || value > ControlPtr->ItemCount()) return false;
  return ControlPtr->IsEnabled() && ControlPtr->IsItemEnabled(value - 1);
}

bool PTListCtrlEMF::UIEventHandler() {
  const int now = WidgetValue();
  // Opens the window when the user picks a type above normal that differs from the committed
  // value; this runs before the base handles the event.
  if (panel_ != nullptr && now > kTypeNormal && now != UiValue()) panel_->OpenTypeWindow(now);
  return PopupControlEMF::UIEventHandler();
}

void PTListCtrlEMF::Choose(int value) {
  ShowValue(value);
  // Calls the base handler, not this class's, so choosing programmatically never opens a window.
  PopupControlEMF::UIEventHandler();
  GetValueFromUI();
}

// ---- Panel --------------------------------------------------------------------

PrintTypePDEkvq27::PrintTypePDEkvq27(api::HostCallback* callback, const Bundle* bundle, PanelVariant variant)
    : PrintPanelEMF(callback, bundle), variant_(std::move(variant)), type_(PrintTypePanelType(variant_.name)) {
  utf8_ = IsUtf8Printer(PpdOf(callback));
}

std::string PrintTypePDEkvq27::Kind() const { return api::kPrintTypeKind; }

std::string PrintTypePDEkvq27::panelName() {
  // The table name and the title are each computed once and then cached.
  if (!LocalizeTableName) LocalizeTableName = StringTableNameFromPPD(PpdOf(m_pPDECallbackObj));
  if (!thePDEName) thePDEName = TranslateOrMark(pdeBundleRef, "PDE Title", *LocalizeTableName);
  return *thePDEName;
}

std::span<const int> PrintTypePDEkvq27::EncryptedTags() const { return kEncrypted; }

bool PrintTypePDEkvq27::HasMailbox() const {
  ppd_file_t* ppd = PpdOf(m_pPDECallbackObj);
  return ppd != nullptr && ppdFindAttr_ALT(ppd, "QZXMailBoxSettings") != nullptr;
}

int PrintTypePDEkvq27::PasswordMinimum() const {
  const int n = GetPWMiniIntValueFromPPD(PpdOf(m_pPDECallbackObj), "QZMinDigitPasscode");
  // A negative reading gives a minimum of 0.
  return n < 0 ? 0 : n;
}

bool PrintTypePDEkvq27::IsPPDkeyPassCodeExist() const {
  return CheckPPDKeyIsExist(PpdOf(m_pPDECallbackObj), "QZMinDigitPasscode");
}

int PrintTypePDEkvq27::MailboxMaximum() const {
  return GetMBMaxNumberFromPPD(PpdOf(m_pPDECallbackObj), "QZXMailBoxSettings");
}

std::string PrintTypePDEkvq27::LoginUserName() const {
  const PlatformServices& services = const_cast<PrintTypePDEkvq27*>(this)->Services();
  std::string login = services.identity != nullptr ? services.identity->LoginName() : std::string();
  // The name is cut to 32 bytes, which are whole characters because it is ASCII.
  if (login.empty() || !PrintableAsciiText(login)) return kLoginFallback;
  return login.substr(0, 32);
}

std::string PrintTypePDEkvq27::DefaultUserName() const {
  // Only Default04 panels default to the login name; the others default to empty.
  return type_ == kPrintTypeDefault04 ? LoginUserName() : std::string();
}

int PrintTypePDEkvq27::DefaultDocumentNameType() const {
  // These two types default to document name type 2; all others to 1.
  return type_ == kPrintTypeDefault02 || type_ == kPrintTypeTesmo00 ? 2 : 1;
}

PrintTypeWindowEMF* PrintTypePDEkvq27::WindowOf(int type) const {
  // Only secure through mailbox have windows, indexed from kTypeSecure.
  if (type < kTypeSecure || type > kTypeMailbox) return nullptr;
  return windows_[static_cast<size_t>(type - kTypeSecure)];
}

void PrintTypePDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  // The pointers are cleared before the window check, so with no window every lookup returns null.
  list_ = nullptr;
  setup_ = nullptr;
  windows_.fill(nullptr);
  // Each creation starts a fresh remembered set, so no stale controls are kept.
  remembered_ = RememberedValues();
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;

  auto title = std::make_unique<StaticTextEditControlEMF>();
  title->CreateControl(window->ViewWithTag(kPrintTypeListTitle), nullptr, nullptr, nullptr, user, nullptr,
                       "Print Type List");
  RunTimeAddNewControl(std::move(title));
  auto list = std::make_unique<PTListCtrlEMF>();
  list->CreateControl(window->ViewWithTag(kPrintTypeList), &kTypeListIni, &kTypeListConstrain, &kTypeListAccess, user);
  list->SetPanel(this);
  list_ = list.get();
  remembered_.Add(list_, user);
  RunTimeAddNewControl(std::move(list));

  auto setup = std::make_unique<PushButtonEMF>();
  setup->CreateControl(window->ViewWithTag(kSetupButton), "Setup Button Title", [this] {
    // For normal print WindowOf returns null, so Setup does nothing.
    if (list_ != nullptr) OpenTypeWindow(list_->Shown());
  });
  setup_ = setup.get();
  RunTimeAddNewControl(std::move(setup));
  auto restore = std::make_unique<PushButtonEMF>();
  restore->CreateControl(window->ViewWithTag(kRestoreButton), "Restore Button Title", [this] { RestoreDefaults(); },
                         "Restore");
  RunTimeAddNewControl(std::move(restore));
  auto help = std::make_unique<PushButtonEMF>();
  help->CreateControl(window->ViewWithTag(kPrintTypeHelp), "Help Button Title",
                      [this] { ShowHelp(HelpPage("SelectJobType", variant_)); }, "Help");
  RunTimeAddNewControl(std::move(help));

  ppd_file_t* ppd = PpdOf(m_pPDECallbackObj);
  const ppd_attr_t* cdf = ppd != nullptr ? ppdFindAttr_ALT(ppd, "QZXCDFSetting") : nullptr;
  auto version = std::make_unique<VersionStringSTextEMF>();
  // The flag holds when the PPD has no CDF setting or its named file is readable.
  version->CreateControl(window->ViewWithTag(kPrintTypeVersion), nullptr,
                         cdf == nullptr || cdf->value == nullptr || access(cdf->value, R_OK) == 0);
  RunTimeAddNewControl(std::move(version));

  static constexpr const char* kWindowNames[] = {"SecurePrint", "SamplePrint", "DelayedPrint", "MailBoxPrint"};
  // Windows are built in the order of kWindowNames, matching the windows_ index.
  for (int type = kTypeSecure; type <= kTypeMailbox; ++type) {
    auto w = std::make_unique<PrintTypeWindowEMF>();
    w->Build(loadNibNamed(InterfaceName(), kWindowNames[type - kTypeSecure]), this, type);
    windows_[static_cast<size_t>(type - kTypeSecure)] = w.get();
    RunTimeAddNewWindow(std::move(w));
  }
}

void PrintTypePDEkvq27::LoadSharedValues() {
  PrintSettings* settings = GetCurrentPMPrintSettings();
  // Values are ticket-decoded; with no settings every read falls back to the remembered values.
  auto fromSettings = [settings](const char* key) -> std::optional<std::string> {
    if (settings == nullptr) return std::nullopt;
    std::optional<std::string> v = settings->GetValue(key);
    if (v) v = TicketTextDecoded(*v);
    return v;
  };
  std::optional<std::string> name = fromSettings(keys::kPrintTypeUserNameTicketKey);
  // Default04 panels never recall a user name; they fall back to the login name.
  if (!name && type_ != kPrintTypeDefault04) name = RecallText(*this, keys::kPrintTypeUserNameReference);
  userName = name.value_or(DefaultUserName());
  std::optional<std::string> docType = fromSettings(keys::kDocumentNameTypeTicketKey);
  if (!docType) docType = RecallText(*this, keys::kDocumentNameTypeReference);
  documentNameType = docType ? IntegerReading(*docType) : DefaultDocumentNameType();
  // Any reading other than 1 or 2 becomes 1.
  if (documentNameType != 1 && documentNameType != 2) documentNameType = 1;
  std::optional<std::string> docName = fromSettings(keys::kDocumentNameTicketKey);
  if (!docName) docName = RecallText(*this, keys::kDocumentNameReference);
  documentName = docName.value_or("");
}

bool PrintTypePDEkvq27::LoadValues() {
  // The windows' own values, then the list, then what the panel shares.
  remembered_.Load(*this);
  LoadSharedValues();
  if (list_ != nullptr) {
    const int stored = list_->Value();
    // A stored type the list does not offer, whether out of range or disabled by storage, becomes
    // normal print.
    if (!list_->Offers(stored)) {
      int one = kTypeNormal;
      list_->setExternalValueToData(&one, sizeof one, kExternalNumber);
    }
  }
  return true;
}

void PrintTypePDEkvq27::OpenTypeWindow(int type) {
  if (PrintTypeWindowEMF* w = WindowOf(type)) w->Present();
}

void PrintTypePDEkvq27::ResetToNormal() {
  if (list_ != nullptr) list_->Choose(kTypeNormal);
}

void PrintTypePDEkvq27::RestoreDefaults() {
  if (list_ == nullptr) return;
  list_->Choose(kTypeNormal);
  // Unlike ResetToNormal, this also pushes the UI value into the control's data.
  list_->SetValueFromUIToControl();
}

bool PrintTypePDEkvq27::ShowHelp(std::string_view) {
  // The page argument is ignored; the variant's page is always shown.
  return PrintPanelEMF::ShowHelp(HelpPage("SelectJobType", variant_));
}

void PrintTypePDEkvq27::OnClickPrintCommand() {
  // The job goes ahead unless a secure job's password is too short.
  jobStatus_ = kJobGo;
  if (list_ == nullptr || list_->Shown() != kTypeSecure) return;
  PrintTypeWindowEMF* secure = WindowOf(kTypeSecure);
  const int minimum = PasswordMinimum();
  const size_t length = secure != nullptr && secure->Password() != nullptr ? secure->Password()->Text().size() : 0;
  // Returns when the password is long enough or the PPD sets no minimum. Example: with minimum 4,
  // a 2-byte password shows Message61 with "4".
  if (length >= static_cast<size_t>(minimum) || !IsPPDkeyPassCodeExist()) return;
  static constexpr const char* kButtons[] = {"PT Message OK Btn", "PT Message CANCEL Btn"};
  const std::vector<std::string> args = {std::to_string(minimum)};
  const int answer = ShowMessageAlert(this, "Message61", args, kButtons);
  // An answer of 2 stops the job and focuses Setup; any other answer prints the job as normal.
  if (answer == 2) {
    jobStatus_ = kJobStop;
    if (setup_ != nullptr && setup_->GetControlPtr() != nullptr) setup_->GetControlPtr()->TakeFocus();
    return;
  }
  ResetToNormal();  // the job prints as a normal job
}

bool PrintTypePDEkvq27::StoreValues() {
  // Both stores always run; the result is false if either fails.
  bool ok = remembered_.Store(*this);
  std::vector<std::pair<std::string, std::string>> shared = {
      {keys::kDocumentNameTypeReference, std::to_string(documentNameType)},
      {keys::kDocumentNameReference, documentName}};
  // Default04 never remembers the user name, as LoadSharedValues never recalls it.
  if (type_ != kPrintTypeDefault04) shared.emplace_back(keys::kPrintTypeUserNameReference, userName);
  return RememberTexts(*this, shared) && ok;
}

void PrintTypePDEkvq27::WriteValues() {
  // The callback's settings are preferred over m_pSettings.
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  if (settings == nullptr) return;
  SetIntegerValueToSettings(type_, settings, keys::kPrintTypeProductTypeTicketKey, false);
  SetIntegerValueToSettings(documentNameType, settings, keys::kDocumentNameTypeTicketKey, false);
  SetCStringToTicket(settings, TicketText(documentName).c_str(), keys::kDocumentNameTicketKey, false);
  SetCStringToTicket(settings, TicketText(userName).c_str(), keys::kPrintTypeUserNameTicketKey, false);
  SetValueToTicket(settings, false, EncryptedTags());
}

bool PrintTypePDEkvq27::shouldPrint() {
  // The first call simulates opening the panel so that values exist before the checks.
  if (firstInit_) SimulationOpenPDE();
  OnClickPrintCommand();
  if (jobStatus_ != kJobGo) return false;
  if (windowRef != nullptr) SetValueFromUIToControl();
  StoreValues();  // a store that cannot be written is a warning, never a refusal
  WriteValues();
  // Marks that print has written, so the next save skips writing once.
  writtenByPrint_ = true;
  return true;
}

bool PrintTypePDEkvq27::saveValuesAndReturnError() {
  if (firstInit_) SimulationOpenPDE();
  if (!writtenByPrint_) {
    // Only the shown type's window is checked; a failure refuses the save.
    PrintTypeWindowEMF* w = list_ != nullptr ? WindowOf(list_->Shown()) : nullptr;
    if (w != nullptr && !w->CommittedValuesPass()) return false;
    if (windowRef != nullptr) SetValueFromUIToControl();
    StoreValues();
    WriteValues();
  }
  // Cleared either way, so only one save is skipped.
  writtenByPrint_ = false;
  return true;
}

void PrintTypePDEkvq27::GetSummaryText(api::SummaryInfo& summary) {
  if (list_ == nullptr || list_->GetControlPtr() == nullptr) return;
  api::Widget* w = list_->GetControlPtr();
  const std::string title = TranslateOrMark(pdeBundleRef, "PDE Menu Summary", GetLocalizeTableName());
  const int row = w->SelectedRow();
  // With no selected row the summary value is empty.
  AddSummaryEntry(summary, title, row >= 0 ? w->ItemTitle(row) : std::string());
  // The window's lines follow the list's line; normal print adds none.
  if (PrintTypeWindowEMF* window = WindowOf(list_->Shown())) window->AddSummary(summary);
}

}  // namespace kq::pde::accountpde
