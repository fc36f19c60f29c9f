/*
 * Implements the accounting panel on PrintPanelEMF. The constructor reads from the PPD the
 * encoding, QZSelectID's presence and default, and the passcode minimum. CreatePanel builds the
 * mode, information and hidden case lists, the buttons, three windows and two disabling rules.
 * LoadValues restores remembered values, then UpdateCase derives the case. At print, shouldPrint
 * runs the input window, stores remembered values and writes the ticket; saveValuesAndReturnError
 * repeats this only when no print write preceded it.
 */
#include "account_panel.h"

#include <unistd.h>

#include "account_keys.h"
#include "account_tags.h"
#include "host_facts.h"
#include "pde/api/panel_kinds.h"
#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/store/settings_store.h"
#include "pde/framework/util/localize.h"
#include "pde/framework/util/users.h"

namespace kq::pde::accountpde {
namespace {

constexpr const char* kModeItems[] = {"Job Authentication Type User Mode", "Job Authentication Type Administration Mode"};
constexpr ListIniData kModeIni{0, 2, -1, kModeItems};
constexpr ControlAccessInfo kModeAccess{0, 0, keys::kJBAManageTypeListTicketKey, keys::kJBAManageTypeListReference};
constexpr const char* kInfoItems[] = {"User ID Fixed Text", "Billing ID Fixed Text", "Switch Enabled Text"};
constexpr ListIniData kInfoIni{0, 1, -1, kInfoItems};
constexpr ControlAccessInfo kInfoAccess{0, 0, keys::kJBAInfoListTicketKey, keys::kJBAInfoListReference};
constexpr const char* kCaseItems[] = {"Case_1", "Case_2", "Case_3", "Case_4", "Case_5",
                                      "Case_6", "Case_7", "Case_8", "Case_9"};
constexpr ListIniData kCaseIni{0, 1, -1, kCaseItems};
constexpr ControlAccessInfo kCaseAccess{0, 0, keys::kJBAInfoSetListTicketKey, nullptr};

// QZSelectID's known default choices, and the case of each with the
// information list at 1, 2 and 3.
constexpr const char* kSelectIDChoices[] = {"UserID_AccountID", "UserID", "AccountID", "None"};
// Rows follow kSelectIDChoices and columns the information list value minus 1; for example,
// selectID 1 with information 2 gives case 9.
constexpr int kCases[4][3] = {{5, 9, 1}, {6, 9, 2}, {7, 9, 3}, {8, 9, 4}};
// Case 8 turns on the rule disabling the mode list and detail button, and at print the input
// window is simulated instead of shown.
constexpr int kCaseAllLocked = 8;
constexpr const char* kUnknownUser = "UnknownUser";

// Tags handed to SetValueToTicket as encrypted: both settings windows' user and storage passwords
// (the administration window's shifted by kAdminTagOffset) and the input window's two.
constexpr int kEncrypted[] = {kInfoUserPassword,
                              kInfoStoragePassword,
                              kInfoUserPassword + kAdminTagOffset,
                              kInfoStoragePassword + kAdminTagOffset,
                              kInputUserPassword,
                              kInputStoragePassword};
// Targets of the two disabling rules: nonAdmin_ covers only the mode list, case8_ also the detail
// button.
constexpr int32_t kModeOnly[] = {kAccountModeList};
constexpr int32_t kModeAndDetail[] = {kAccountModeList, kDetailButton};

ppd_file_t* PpdOf(api::HostCallback* host) { return host != nullptr ? host->ppdFile() : nullptr; }

FieldRule Rule(uint32_t min, uint32_t max, InputFilterData chars, const char* message) {
  FieldRule r;
  r.minLength = min;
  r.maxLength = max;
  r.chars = chars;
  r.message = message;
  return r;
}

}  // namespace

JBAPDEkvq27::JBAPDEkvq27(api::HostCallback* callback, const Bundle* bundle, PanelVariant variant)
    : PrintPanelEMF(callback, bundle), variant_(std::move(variant)), type_(AccountPanelType(variant_.name)) {
  ppd_file_t* ppd = PpdOf(callback);
  utf8_ = IsUtf8Printer(ppd);
  hasSelectID_ = CheckPPDKeyIsExist(ppd, "QZSelectID");
  selectID_ = hasSelectID_ ? GetValueFromPPD(ppd, "QZSelectID", kSelectIDChoices, 4) : -1;
  const int minimum = GetPWMiniIntValueFromPPD(ppd, "QZMinDigitPasscode");
  // A negative result is clamped to 0 so that it can serve as a length bound.
  passwordMinimum_ = minimum < 0 ? 0 : minimum;
}

std::string JBAPDEkvq27::Kind() const { return api::kAccountKind; }

std::string JBAPDEkvq27::panelName() {
  if (!LocalizeTableName) LocalizeTableName = StringTableNameFromPPD(PpdOf(m_pPDECallbackObj));
  if (!thePDEName) thePDEName = TranslateOrMark(pdeBundleRef, "Job Authentication Title", *LocalizeTableName);
  return *thePDEName;
}

std::span<const int> JBAPDEkvq27::EncryptedTags() const { return kEncrypted; }

bool JBAPDEkvq27::IsAdmin() {
  const PlatformServices& services = Services();
  return services.identity != nullptr && IsUserAdmin(*services.identity);
}

std::string JBAPDEkvq27::LoginUserName() {
  const PlatformServices& services = Services();
  const std::string login = services.identity != nullptr ? services.identity->LoginName() : std::string();
  // An empty login, or one with any byte outside printable ASCII, becomes UnknownUser; otherwise
  // at most the first 32 bytes are kept.
  if (login.empty()) return kUnknownUser;
  for (unsigned char c : login) {
    if (c < 0x20 || c > 0x7E) return kUnknownUser;
  }
  return login.substr(0, 32);
}

int JBAPDEkvq27::getAccountMode() const {
  if (modeList_ == nullptr) return -1;
  const api::Widget* w = modeList_->GetControlPtr();
  // A selected widget row is already 0-based; the control value is 1-based, so a value of 2 gives
  // mode 1.
  return w != nullptr && w->SelectedRow() >= 0 ? w->SelectedRow() : modeList_->Value() - 1;
}

int JBAPDEkvq27::getInfoSetMode() const { return caseList_ != nullptr ? caseList_->Value() : -1; }

JBAInfoWndEMF* JBAPDEkvq27::ActiveWindow() const {
  // Any mode other than 0, including -1 without a mode list, picks the administration window.
  return getAccountMode() == 0 ? userModeWindow_ : adminModeWindow_;
}

FieldRule JBAPDEkvq27::UserIDRule(bool) const {
  // With a UTF-8 printer the 32 limit counts characters and any character from space up is
  // allowed; otherwise it is 32 printable ASCII bytes.
  FieldRule r = utf8_ ? Rule(1, 32, AnyFromSpace(), "Warning52") : Rule(1, 32, PrintableAscii(), "Warning32");
  r.countCharacters = utf8_;
  r.spacesFail = true;
  return r;
}

FieldRule JBAPDEkvq27::UserPasswordRule() const {
  // Domain types allow 1 to 128 characters, the others 4 to 12; an empty password passes either
  // way.
  FieldRule r = IsDomainType(type_) ? Rule(1, 128, PrintableAscii(), "Warning36")
                                    : Rule(4, 12, PrintableAscii(), "Warning33");
  r.emptyPasses = true;
  return r;
}

FieldRule JBAPDEkvq27::DomainRule() const {
  FieldRule r = Rule(1, 64, PrintableAscii(), "Warning35");
  r.emptyPasses = true;
  return r;
}

FieldRule JBAPDEkvq27::AccountIDRule() const { return Rule(0, 32, PrintableAscii(), "Warning34"); }

FieldRule JBAPDEkvq27::StorageIDRule(bool input) const {
  const uint32_t min = input ? 1 : 0;
  FieldRule r;
  if (type_ == 1) r = Rule(min, 8, PrintableAscii(), input ? "Warning38c" : "Warning38b");
  else if (utf8_) r = Rule(min, 24, AnyFromSpace(), input ? "Warning54" : "Warning53");
  else r = Rule(min, 24, PrintableAscii(), input ? "Warning38A" : "Warning38");
  // Type 1 keeps an 8-byte ASCII limit even on a UTF-8 printer, so only the 24 limit counts
  // characters.
  r.countCharacters = utf8_ && type_ != 1;
  r.spacesFail = true;
  return r;
}

FieldRule JBAPDEkvq27::StoragePasswordRule() const {
  // The PPD's passcode minimum is both the lower length bound and the message's argument; digits
  // only, at most 12.
  FieldRule r = Rule(static_cast<uint32_t>(passwordMinimum_), 12, Digits(), "Message60");
  r.spacesFail = true;
  r.args = {std::to_string(passwordMinimum_)};
  return r;
}

void JBAPDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  // The remembered sets are reset before the null-window return, so a panel without a window
  // remembers nothing.
  remembered_ = RememberedValues();
  inputRemembered_ = RememberedValues();
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;
  auto label = [&](int tag, const char* key) {
    auto text = std::make_unique<StaticTextEditControlEMF>();
    text->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, user, nullptr, key);
    StaticTextEditControlEMF* raw = text.get();
    RunTimeAddNewControl(std::move(text));
    return raw;
  };
  label(kAccountModeTitle, "JBA Account Mode Text");
  auto mode = std::make_unique<ReactingListEMF>();
  // The account mode is stored and remembered in the all-users scope, unlike the panel's other
  // controls.
  mode->CreateControl(window->ViewWithTag(kAccountModeList), &kModeIni, nullptr, &kModeAccess, PreferenceScope::AnyUser);
  // The raw pointer is taken before std::move empties the unique_ptr; the same order holds for
  // every control and window below.
  modeList_ = mode.get();
  remembered_.Add(modeList_, PreferenceScope::AnyUser);
  RunTimeAddNewControl(std::move(mode));

  StaticTextEditControlEMF* infoTitle =
      variant_.name.starts_with("Default05") ? nullptr : label(kInfoListTitle, "JBA Account Info Setting Text");
  auto info = std::make_unique<ReactingListEMF>();
  info->CreateControl(window->ViewWithTag(kInfoList), &kInfoIni, nullptr, &kInfoAccess, user);
  // A user change first pulls the new row into the control, so UpdateCase reads the updated value.
  info->onUserChange = [this](int, int) {
    infoList_->SetValueFromUIToControl();
    UpdateCase();
  };
  infoList_ = info.get();
  remembered_.Add(infoList_, user);
  RunTimeAddNewControl(std::move(info));
  auto cases = std::make_unique<PopupControlEMF>();
  cases->CreateControl(window->ViewWithTag(kCaseList), &kCaseIni, nullptr, &kCaseAccess, user);
  caseList_ = cases.get();
  caseList_->SetAbsent();
  RunTimeAddNewControl(std::move(cases));
  if (!hasSelectID_) {
    infoList_->SetAbsent();
    if (infoTitle != nullptr) infoTitle->SetAbsent();
  }

  ppd_file_t* ppd = PpdOf(m_pPDECallbackObj);
  const ppd_attr_t* cdf = ppd != nullptr ? ppdFindAttr_ALT(ppd, "QZXCDFSetting") : nullptr;
  auto version = std::make_unique<VersionStringSTextEMF>();
  version->CreateControl(window->ViewWithTag(kAccountVersion), nullptr,
                         cdf == nullptr || cdf->value == nullptr || access(cdf->value, R_OK) == 0);
  RunTimeAddNewControl(std::move(version));
  auto detail = std::make_unique<PushButtonEMF>();
  // The window is looked up at click time, so it follows the mode selected then.
  detail->CreateControl(window->ViewWithTag(kDetailButton), "Detailed User Settings Btn", [this] {
    if (JBAInfoWndEMF* w = ActiveWindow()) w->ActivateWindow();
  });
  RunTimeAddNewControl(std::move(detail));
  auto help = std::make_unique<PushButtonEMF>();
  help->CreateControl(window->ViewWithTag(kAccountHelp), "Help Button Title", [this] { ShowHelpFamily("JBA"); },
                      "Help");
  RunTimeAddNewControl(std::move(help));

  auto userMode = std::make_unique<JBAInfoWndEMF>();
  userMode->Build(loadNibNamed(InterfaceName(), "UserModeWindow"), this, true);
  userModeWindow_ = userMode.get();
  RunTimeAddNewWindow(std::move(userMode));
  auto adminMode = std::make_unique<JBAInfoWndEMF>();
  adminMode->Build(loadNibNamed(InterfaceName(), "AdministrationModeWindow"), this, false);
  adminModeWindow_ = adminMode.get();
  RunTimeAddNewWindow(std::move(adminMode));
  auto input = std::make_unique<JBAInputWindowEMF>();
  input->Build(loadNibNamed(InterfaceName(), "InputWindow"), this);
  input_ = input.get();
  for (BaseControlEMF* f : input_->TextFields()) inputRemembered_.Add(f, user);
  RunTimeAddNewWindow(std::move(input));

  nonAdmin_ = AddRule(RuleEffect::Disable, kModeOnly);
  case8_ = AddRule(RuleEffect::Disable, kModeAndDetail);
}

bool JBAPDEkvq27::ShowHelpFamily(const std::string& family) {
  return PrintPanelEMF::ShowHelp(HelpPage(family, variant_));
}

void JBAPDEkvq27::UpdateCase() {
  if (!hasSelectID_ || caseList_ == nullptr || infoList_ == nullptr) return;
  const int info = infoList_->Value();
  // A missing selectID or an information value outside 1..3 falls back to case 1; selectID 3 with
  // information 1 gives case 8, which sets the case8_ rule.
  const int infoCase = selectID_ < 0 || info < 1 || info > 3 ? 1 : kCases[selectID_][info - 1];
  case8_->Set(infoCase == kCaseAllLocked);
  // The case is written as an external number, shown, then read back, so the control's stored
  // value matches the UI.
  caseList_->setExternalValueToData(&infoCase, sizeof infoCase, kExternalNumber);
  caseList_->SetControlValueToUI();
  caseList_->GetValueFromUI();
}

bool JBAPDEkvq27::LoadValues() {
  remembered_.Load(*this);
  // Each input field takes its preset value when there is one and its default otherwise.
  for (BaseControlEMF* f : input_ != nullptr ? input_->TextFields() : std::vector<BaseControlEMF*>()) {
    if (!f->GetValueToPreset()) f->SetControlValueToDefault();
  }
  if (caseList_ != nullptr) caseList_->SetControlValueToDefault();
  // Only an administrator sets the account mode of all users.
  if (nonAdmin_ != nullptr) nonAdmin_->Set(!IsAdmin());
  // Runs last so the case follows the information list just loaded and replaces the case list's
  // default.
  UpdateCase();
  return true;
}

void JBAPDEkvq27::RecallInput() { inputRemembered_.LoadRemembered(*this); }

bool JBAPDEkvq27::RememberInput() { return inputRemembered_.Store(*this); }

void JBAPDEkvq27::ForgetInput() {
  if (input_ != nullptr) input_->SetControlDataToDefault();
}

bool JBAPDEkvq27::OnClickPrintCommand() {
  JBAInfoWndEMF* settings = ActiveWindow();
  if (input_ == nullptr || settings == nullptr) return true;
  // In case 8 the input window is simulated against the settings window instead of being
  // presented, and printing goes on.
  if (hasSelectID_ && getInfoSetMode() == kCaseAllLocked) {
    input_->SimulateWindow(*settings);
    return true;
  }
  // Without a request for user details nothing is asked; otherwise printing proceeds only when the
  // input window is accepted.
  if (!settings->getbEnterUserDetails()) return true;
  return input_->Present(*settings) == kWindowAccepted;
}

bool JBAPDEkvq27::StoreValues() {
  bool ok = remembered_.Store(*this);
  JBAInfoWndEMF* settings = ActiveWindow();
  // RememberInput comes first in the conjunction, so it runs even when the earlier store failed.
  if (settings != nullptr && (settings->getbDisplayPrevious() || hasSelectID_)) ok = RememberInput() && ok;
  return ok;
}

void JBAPDEkvq27::WriteValues() {
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  if (settings == nullptr) return;
  // The generic ticket write comes first so the fixed values below override what the windows held.
  SetValueToTicket(settings, false, EncryptedTags());
  if (!hasSelectID_) {
    SetValueToSettingsWithTicketKeyAndLock("0", settings, keys::kJBAInfoListTicketKey, false);
    SetValueToSettingsWithTicketKeyAndLock("0", settings, keys::kJBAInfoSetListTicketKey, false);
  } else {
    // Without an information list the value counts as 1, which blanks the storage fields.
    const int info = infoList_ != nullptr ? infoList_->Value() : 1;
    const bool case8 = getInfoSetMode() == kCaseAllLocked;
    // Both windows are overwritten whatever the mode: information 2 hides the login; information 2
    // or case 8 blanks user ID, user password and account ID; information 1 blanks storage ID and
    // passcode.
    for (JBAInfoWndEMF* w : {userModeWindow_, adminModeWindow_}) {
      auto key = [w](InfoField f) { return w->Field(f)->AccessInfo()->ticketKey; };
      auto put = [&](InfoField f, const char* value) {
        SetValueToSettingsWithTicketKeyAndLock(value, settings, key(f), false);
      };
      if (info == 2) put(kFieldLogin, kUnknownUser);
      if (info == 2 || case8) {
        put(kFieldUserID, kUnknownUser);
        put(kFieldUserPassword, "");
        put(kFieldAccountID, "");
      }
      if (info == 1) {
        put(kFieldStorageID, "");
        put(kFieldStoragePassword, "");
      }
    }
  }
  SetInformationToTicket(settings, false);
}

bool JBAPDEkvq27::SetInformationToTicket(PrintSettings* settings, bool locked) {
  const PlatformServices& services = Services();
  if (services.identity == nullptr) return false;
  const std::string computer = ComputerNameValue(services.identity->ComputerName());
  // Writes stop at the first failure, so later keys stay unwritten and false is returned.
  if (!SetCStringToTicket(settings, TicketText(computer).c_str(), keys::kJBAMacHostNameStringTicket, locked)) {
    return false;
  }
  std::string host = services.identity->HostName();
  // A host name longer than 64 bytes is written as an empty text rather than cut.
  if (host.size() > 64) host.clear();
  if (!SetCStringToTicket(settings, TicketText(host).c_str(), keys::kJBAHostNameStringTicket, locked)) return false;
  const std::string address = EncodeAddress(PrimaryAddress(services.identity->PrimaryInterfaceAddresses()));
  // An empty address writes nothing and still counts as success.
  if (address.empty()) return true;
  return SetCStringToTicket(settings, address.c_str(), keys::kJBAIPAddressStringTicket, locked);
}

bool JBAPDEkvq27::shouldPrint() {
  if (firstInit_) SimulationOpenPDE();
  if (!OnClickPrintCommand()) return false;  // the input window was cancelled
  if (windowRef != nullptr) SetValueFromUIToControl();
  StoreValues();  // a store that cannot be written is a warning, never a refusal
  WriteValues();
  // The flag makes the next saveValuesAndReturnError skip its own store and write once.
  writtenByPrint_ = true;
  return true;
}

bool JBAPDEkvq27::saveValuesAndReturnError() {
  if (firstInit_) SimulationOpenPDE();
  if (!writtenByPrint_) {
    if (windowRef != nullptr) SetValueFromUIToControl();
    StoreValues();
    WriteValues();
  }
  // Cleared either way, so only the first save after a print is skipped; the result is always
  // true.
  writtenByPrint_ = false;
  return true;
}

void JBAPDEkvq27::GetSummaryText(api::SummaryInfo& summary) {
  const std::string table = GetLocalizeTableName();
  auto title = [&](const char* key) { return TranslateOrMark(pdeBundleRef, key, table); };
  if (modeList_ != nullptr && modeList_->Value() >= 1 && modeList_->Value() <= 2) {
    AddSummaryEntry(summary, title("JBA Account Mode Text"), title(kModeItems[modeList_->Value() - 1]));
  }
  if (hasSelectID_ && infoList_ != nullptr && infoList_->Value() >= 1 && infoList_->Value() <= 3) {
    AddSummaryEntry(summary, title("JBA Account Info Setting Text"), title(kInfoItems[infoList_->Value() - 1]));
  }
  if (JBAInfoWndEMF* w = ActiveWindow()) w->AddSummary(summary);
}

}  // namespace kq::pde::accountpde
