/*
 * Builds and drives the accounting panel's two settings windows and the input window shown at
 * print. Constant tables tie each field to its preference keys, to its view tag (shifted by
 * kAdminTagOffset in the window built with admin true) and to the case numbers 1–9 the panel
 * reports; Build turns these tables into controls plus Disable or Hide rules. ApplyWindowRules
 * later switches on only the rules of the current case, so Build must run first. The input window
 * reads the settings window: Present and SimulateWindow call Prepare, which recalls or clears the
 * entries and forces the radios for the case. GuardedRadioEMF buttons refuse to turn on until
 * their fields pass the checks.
 */
#include "account_windows.h"

#include "account_keys.h"
#include "account_panel.h"
#include "account_tags.h"
#include "pde/framework/controls/counted_rule.h"
#include "pde/framework/util/localize.h"

namespace kq::pde::accountpde {
namespace {

// Key names given as string literals go through KQ_PRINT_SETTINGS_KEY; the macro is undefined
// again once the tables are done.
#define KQ_REF(name) KQ_PRINT_SETTINGS_KEY(name)

// The keys of the settings windows' fields, in InfoField order.
constexpr ControlAccessInfo kUserAccess[kInfoFieldCount] = {
    {0, 0, keys::kJBAUserSettingRadioBtnTicket, KQ_REF("JBAUserSettingRadioBtnReference")},
    {0, 0, keys::kJBAUserInputRadioBtnTicket, KQ_REF("JBAUserInputRadioBtnReference")},
    {0, 0, keys::kJBAUserIDListCtrlTicket, KQ_REF("JBAUserIDListCtrlReference")},
    {0, 0, KQ_REF("JBALoginTextEditTicket"), nullptr},
    {0, 0, keys::kJBAUserIDTextEditTicket, KQ_REF("JBAUserIDTextEditReference")},
    {0, 0, keys::kJBAUserPasswordTextEditTicket, keys::kJBAUserPasswordTextEditReference},
    {0, 0, keys::kJBADomainNameTextEditTicket, KQ_REF("JBADomainNameTextEditReference")},
    {0, 0, keys::kJBAAccountIDTextEditTicket, KQ_REF("JBAAccountIDTextEditReference")},
    {0, 0, keys::kJBAStorageIDTextEditTicket, KQ_REF("JBAStorageIDTextEditReference")},
    {0, 0, keys::kJBAStoragePasswordTextEditTicket, keys::kJBAStoragePasswordTextEditReference},
    {0, 0, KQ_REF("JBALastInfoCheckboxTicket"), KQ_REF("JBALastInfoCheckboxReference")},
    {0, 0, KQ_REF("JBAUserIDFormatCheckboxTicket"), KQ_REF("JBAUserIDFormatCheckboxReference")},
    {0, 0, KQ_REF("JBAAccountIDFormatCheckboxTicket"), KQ_REF("JBAAccountIDFormatCheckboxReference")},
};
// Has the same row layout as kUserAccess. Build picks one table by its admin flag and indexes it
// by InfoField, as in access[kFieldUserID]. In both tables the login row has a ticket key but a
// null reference key.
constexpr ControlAccessInfo kAdminAccess[kInfoFieldCount] = {
    {0, 0, keys::kJBAAdminUserSettingRadioBtnTicket, KQ_REF("JBAAdminUserSettingRadioBtnReference")},
    {0, 0, keys::kJBAAdminUserInputRadioBtnTicket, KQ_REF("JBAAdminUserInputRadioBtnReference")},
    {0, 0, keys::kJBAAdminUserIDListCtrlTicket, KQ_REF("JBAAdminUserIDListCtrlReference")},
    {0, 0, KQ_REF("JBAAdminLoginTextEditTicket"), nullptr},
    {0, 0, keys::kJBAAdminUserIDTextEditTicket, KQ_REF("JBAAdminUserIDTextEditReference")},
    {0, 0, keys::kJBAAdminUserPasswordTextEditTicket, keys::kJBAAdminUserPasswordTextEditReference},
    {0, 0, keys::kJBAAdminDomainNameTextEditTicket, KQ_REF("JBAAdminDomainNameTextEditReference")},
    {0, 0, keys::kJBAAdminAccountIDTextEditTicket, KQ_REF("JBAAdminAccountIDTextEditReference")},
    {0, 0, keys::kJBAAdminStorageIDTextEditTicket, KQ_REF("JBAAdminStorageIDTextEditReference")},
    {0, 0, keys::kJBAAdminStoragePasswordTextEditTicket, keys::kJBAAdminStoragePasswordTextEditReference},
    {0, 0, KQ_REF("JBAAdminLastInfoCheckboxTicket"), KQ_REF("JBAAdminLastInfoCheckboxReference")},
    {0, 0, KQ_REF("JBAAdminUserIDFormatCheckboxTicket"), KQ_REF("JBAAdminUserIDFormatCheckboxReference")},
    {0, 0, KQ_REF("JBAAdminAccountIDFormatCheckboxTicket"), KQ_REF("JBAAdminAccountIDFormatCheckboxReference")},
};

// One entry serves both views of a pair; for example, kInputUserIDAccess is passed for both
// kInputUserID and kInputUserIDMasked.
constexpr ControlAccessInfo kInputAuthAccess{0, 0, keys::kJBAInputAuthRadioBtnTicketKey,
                                             KQ_REF("JBAInputAuthRadioBtnReference")};
constexpr ControlAccessInfo kInputStorageAccess{0, 0, keys::kJBAInputStrgRadioBtnTicketKey,
                                                KQ_REF("JBAInputStrgRadioBtnReference")};
constexpr ControlAccessInfo kInputUserIDAccess{0, 0, keys::kJBAInputUserIDTextEditTicket,
                                               KQ_REF("JBAInputUserIDTextEditReference")};
constexpr ControlAccessInfo kInputUserPasswordAccess{0, 0, keys::kJBAInputUserPasswordTextEditTicket,
                                                     keys::kJBAInputUserPasswordTextEditReference};
constexpr ControlAccessInfo kInputDomainAccess{0, 0, keys::kJBAInputDomainNameTextEditTicket,
                                               KQ_REF("JBAInputDomainNameTextEditReference")};
constexpr ControlAccessInfo kInputAccountAccess{0, 0, keys::kJBAInputAccountIDTextEditTicket,
                                                KQ_REF("JBAInputAccountIDTextEditReference")};
constexpr ControlAccessInfo kInputStorageIDAccess{0, 0, keys::kJBAInputStorageIDTextEditTicket,
                                                  KQ_REF("JBAInputStorageIDTextEditReference")};
constexpr ControlAccessInfo kInputStoragePasswordAccess{0, 0, keys::kJBAInputStoragePasswordTextEditTicket,
                                                        keys::kJBAInputStoragePasswordTextEditReference};
#undef KQ_REF

constexpr const char* kUserIDItems[] = {"JBA Login Name", "JBA Input Name"};
// AddSummary and getbUseLoginNameSelect treat a list Value() of 1 as the "JBA Login Name" choice.
constexpr ListIniData kUserIDListIni{0, 1, -1, kUserIDItems};
constexpr RadioIniData kSettingRadioIni{0, 1, -1, "JBA Common User Info Type", nullptr};
constexpr RadioIniData kInputRadioIni{0, 0, -1, "JBA Job User Type", nullptr};
constexpr CheckBoxIniData kLastInputIni{0, 1, -1, "JBA Last Info Setting"};
constexpr CheckBoxIniData kHideAccountIni{0, 1, -1, "JBA Account ID Format"};
constexpr RadioIniData kAuthRadioIni{0, 1, -1, "JBA Auth Radio", nullptr};
constexpr RadioIniData kStorageRadioIni{0, 0, -1, "JBA Strg Radio", nullptr};

// Which settings-window fields each case disables (beyond "none").
enum CaseSet : unsigned {
  // Each bit sits at its field's InfoField index, so Build can test field f with 1u << f.
  // kSetStorage covers two bits, the billing ID and its password.
  kSetUserList = 1u << kFieldUserIDList,
  kSetLogin = 1u << kFieldLogin,
  kSetUserID = 1u << kFieldUserID,
  kSetPassword = 1u << kFieldUserPassword,
  kSetDomain = 1u << kFieldDomain,
  kSetAccount = 1u << kFieldAccountID,
  kSetStorage = (1u << kFieldStorageID) | (1u << kFieldStoragePassword),
  kSetUser = kSetUserList | kSetLogin | kSetUserID | kSetPassword | kSetDomain,
  // The detail fields; the radios and check boxes stay (the user still
  // chooses whether to enter the billing details at print).
  kSetAll = kSetUser | kSetAccount | kSetStorage,
};
// Indexed by case number; Build reads only entries 1–9. Cases 4 and 9 disable the user fields and
// the account ID but leave the billing fields. Case 7 disables the user and billing fields but
// leaves the account ID. Case 8 disables every detail field.
constexpr unsigned kCaseDisables[10] = {
    0, 0, kSetAccount, kSetUser, kSetAll & ~kSetStorage, kSetStorage, kSetAccount | kSetStorage,
    kSetUser | kSetStorage, kSetAll, kSetAll & ~kSetStorage};

// The settings windows' field tags (user keys), in InfoField order.
constexpr int kFieldTags[kInfoFieldCount] = {kInfoSettingRadio, kInfoInputRadio,   kInfoUserIDList,  kInfoLogin,
                                             kInfoUserID,       kInfoUserPassword, kInfoDomain,      kInfoAccountID,
                                             kInfoStorageID,    kInfoStoragePassword, kInfoLastInput, kInfoHideUserID,
                                             kInfoHideAccountID};

// The labels that go with a field (disabled and hidden with it).
int LabelOf(InfoField f) {
  // Returns a user tag, which Build passes through Tag(). The radios, the login field and the
  // check boxes have no label and get 0, which Build skips.
  switch (f) {
    case kFieldUserIDList: return kInfoSpecifyNameTitle;
    case kFieldUserID: return kInfoUserIDTitle;
    case kFieldUserPassword: return kInfoUserPasswordTitle;
    case kFieldDomain: return kInfoDomainTitle;
    case kFieldAccountID: return kInfoAccountIDTitle;
    case kFieldStorageID: return kInfoStorageIDTitle;
    case kFieldStoragePassword: return kInfoStoragePasswordTitle;
    default: return 0;
  }
}

// Input window: the controls each case hides and disables.
enum InputSet : unsigned {
  // Bit k selects row k of kInputPartTags: radios, user ID, domain, password, account ID, billing.
  kInRadios = 1,
  kInUserID = 2,
  kInDomain = 4,
  kInPassword = 8,
  kInAccount = 16,
  kInStorage = 32,
  kInAll = 63,
};
// The parts each case hides in the input window. Case 2 hides only the account ID, case 7
// everything except the account and billing parts, and case 8 all six parts; cases 0, 1 and 4 hide
// nothing.
constexpr unsigned kInputCaseHides[10] = {0, 0, kInAccount, kInUserID | kInDomain | kInPassword, 0, kInRadios,
                                          kInRadios | kInAccount, kInRadios | kInUserID | kInDomain | kInPassword,
                                          kInAll, kInRadios};
// Only case 4 disables anything: both radios, which ApplyCase has already switched to the billing
// side for that case.
constexpr unsigned kInputCaseDisables[10] = {0, 0, 0, 0, kInRadios, 0, 0, 0, 0, 0};

// The input window's controls of each part of InputSet, in bit order.
constexpr int32_t kInputPartTags[6][5] = {
    {kInputAuthRadio, kInputStorageRadio},
    {kInputUserIDTitle, kInputUserID, kInputUserIDMasked},
    {kInputDomainTitle, kInputDomain, kInputDomainMasked},
    {kInputUserPasswordTitle, kInputUserPassword},
    {kInputAccountIDTitle, kInputAccountID, kInputAccountIDMasked},
    {kInputStorageIDTitle, kInputStorageID, kInputStorageIDMasked, kInputStoragePasswordTitle, kInputStoragePassword}};

// Flattens a mask into tags, skipping the zero padding of shorter rows. For example, kInRadios |
// kInAccount (17) gives 4004, 4009, 4016, 4017, 4018.
std::vector<int32_t> InputTags(unsigned set) {
  std::vector<int32_t> tags;
  for (size_t part = 0; part < 6; ++part) {
    if ((set & (1u << part)) == 0) continue;
    for (int32_t tag : kInputPartTags[part]) {
      if (tag != 0) tags.push_back(tag);
    }
  }
  return tags;
}

// The authenticate radio off hides the user side; the billing radio off
// hides the billing side.
constexpr int32_t kUserSide[] = {kInputUserIDTitle,  kInputUserID,       kInputUserIDMasked, kInputDomainTitle,
                                 kInputDomain,       kInputDomainMasked, kInputUserPasswordTitle,
                                 kInputUserPassword, kInputAccountIDTitle, kInputAccountID, kInputAccountIDMasked};
constexpr int32_t kStorageSide[] = {kInputStorageIDTitle, kInputStorageID, kInputStorageIDMasked,
                                    kInputStoragePasswordTitle, kInputStoragePassword};
// Each side's list is paired with an empty one. kAuthConstrain carries no disable list, this hide
// list, and the billing radio as the control to update; kStorageConstrain is the mirror of this.
constexpr ControlIdList kAuthHide[] = {kUserSide, {}};
constexpr ControlIdList kStorageHide[] = {kStorageSide, {}};
constexpr int32_t kAuthRadioOnly[] = {kInputAuthRadio};
constexpr int32_t kStorageRadioOnly[] = {kInputStorageRadio};
constexpr ControlIdList kAuthUpdate[] = {kStorageRadioOnly};
constexpr ControlIdList kStorageUpdate[] = {kAuthRadioOnly};
constexpr ControlConstrainInfo kAuthConstrain{{}, kAuthHide, kAuthUpdate};
constexpr ControlConstrainInfo kStorageConstrain{{}, kStorageHide, kStorageUpdate};
// ApplyWindowRules hides the plain user ID, domain and billing ID views when the hide-user-ID box
// is on, and hides the masked views otherwise. The account ID has its own pair, driven by the
// hide-account-ID box.
constexpr int32_t kPlainPairs[] = {kInputUserID, kInputDomain, kInputStorageID};
constexpr int32_t kMaskedPairs[] = {kInputUserIDMasked, kInputDomainMasked, kInputStorageIDMasked};
constexpr int32_t kPlainAccount[] = {kInputAccountID};
constexpr int32_t kMaskedAccount[] = {kInputAccountIDMasked};

// The settings windows' radio and list tables, by window (user keys, then
// administrator keys).
template <int Offset>
struct InfoTables {
  // Instantiated for offset 0 and for kAdminTagOffset, so each settings window gets tables whose
  // tags match its views. detail lists every detail field and title plus the login field; boxes
  // lists the three check boxes.
  static constexpr int32_t detail[] = {
      kInfoUserIDList + Offset,    kInfoSpecifyNameTitle + Offset, kInfoUserID + Offset,
      kInfoUserIDTitle + Offset,   kInfoUserPassword + Offset,     kInfoUserPasswordTitle + Offset,
      kInfoAccountID + Offset,     kInfoAccountIDTitle + Offset,   kInfoDomain + Offset,
      kInfoDomainTitle + Offset,   kInfoStorageID + Offset,        kInfoStorageIDTitle + Offset,
      kInfoStoragePassword + Offset, kInfoStoragePasswordTitle + Offset, kInfoLogin + Offset};
  static constexpr int32_t boxes[] = {kInfoLastInput + Offset, kInfoHideUserID + Offset, kInfoHideAccountID + Offset};
  static constexpr ControlIdList settingDisable[] = {detail, {}};
  static constexpr ControlIdList inputDisable[] = {boxes, {}};
  static constexpr int32_t settingRadio[] = {kInfoSettingRadio + Offset};
  static constexpr int32_t inputRadio[] = {kInfoInputRadio + Offset};
  static constexpr ControlIdList settingUpdate[] = {inputRadio};
  static constexpr ControlIdList inputUpdate[] = {settingRadio};
  static constexpr ControlConstrainInfo setting{settingDisable, {}, settingUpdate};
  static constexpr ControlConstrainInfo input{inputDisable, {}, inputUpdate};
  static constexpr int32_t userID[] = {kInfoUserID + Offset};
  static constexpr int32_t login[] = {kInfoLogin + Offset};
  // The list's rule names the user ID and login fields for hiding, and the login field alone for
  // disabling.
  static constexpr ControlIdList listHide[] = {userID, login};
  static constexpr ControlIdList listDisable[] = {login, {}};
  static constexpr ControlConstrainInfo list{listDisable, listHide, {}};
};

}  // namespace

// ---- Reacting controls --------------------------------------------------------

bool ReactingListEMF::UIEventHandler() {
  // Both values are read before the base handler runs. The callback receives them as (old, new),
  // and only when they differ.
  const int before = UiValue();
  const int now = WidgetValue();
  PopupControlEMF::UIEventHandler();
  if (onUserChange && before != now) onUserChange(before, now);
  return true;
}

// Acts only when all of these hold: the click has just set the widget to 1, the stored value is
// not 1, and a mayTurnOn check exists and fails. With no check set, every click goes to the base
// handler.
bool GuardedRadioEMF::UIEventHandler() {
  if (GetControlPtr() != nullptr && GetControlPtr()->IntValue() == 1 && UIValue() != 1 && mayTurnOn && !mayTurnOn()) {
    // Both radios return to their states.
    GetControlPtr()->SetIntValue(0);
    if (RadioButtonEMF* other = GetAnotherRadioCtrlFromGroup()) {
      if (other->GetControlPtr() != nullptr) other->GetControlPtr()->SetIntValue(1);
    }
    // The base handler is skipped here, so the refused click is not passed on.
    return true;
  }
  return RadioButtonEMF::UIEventHandler();
}

// ---- Settings windows ---------------------------------------------------------

namespace {
// dynamic_cast of a null pointer yields null, so an empty slot in fields_ reads as 0, the same as
// a control holding no state.
int StateOf(BaseControlEMF* c) {
  auto* s = dynamic_cast<StateControlEMF*>(c);
  return s != nullptr ? s->Value() : 0;
}
}  // namespace

// In the window built with admin true, kInfoUserID 3007 becomes 2007; in the other window, tags
// pass through unchanged.
int JBAInfoWndEMF::Tag(int userTag) const { return userTag + (admin_ ? kAdminTagOffset : 0); }

// Returns null for slots that hold no AccountTextField, such as the radios, the list and the check
// boxes, and for slots left empty.
AccountTextField* JBAInfoWndEMF::Text(InfoField f) const { return dynamic_cast<AccountTextField*>(fields_[f]); }

// With a null window, Build stops after clearing fields_. The getters then fall back:
// getbDisplayPrevious and getbUseLoginNameSelect report true, and the other flags report false.
void JBAInfoWndEMF::Build(InterfaceWindow* window, JBAPDEkvq27* panel, bool admin) {
  PopupWinInPanel(window, admin ? "Admin Window Title String" : "User Window Title String");
  panel_ = panel;
  admin_ = admin;
  fields_.fill(nullptr);
  if (window == nullptr) return;
  // admin true pairs the AnyUser scope with the administrator keys; admin false pairs the
  // CurrentUser scope with the user keys.
  const PreferenceScope scope = admin ? PreferenceScope::AnyUser : PreferenceScope::CurrentUser;
  const ControlAccessInfo* access = admin ? kAdminAccess : kUserAccess;
  const int type = panel->getPDEType();
  // When the PDE type has no domain, the domain field and its label are still created but marked
  // absent, and the user-ID format box uses its no-domain key.
  const bool domain = IsDomainType(type);
  auto view = [&](int userTag) { return window->ViewWithTag(Tag(userTag)); };
  auto label = [&](int userTag, const char* key) {
    auto text = std::make_unique<StaticTextEditControlEMF>();
    text->CreateControl(view(userTag), nullptr, nullptr, nullptr, scope, nullptr, key);
    if (userTag == kInfoDomainTitle && !domain) text->SetAbsent();
    RunTimeAddNewControl(std::move(text));
  };
  auto add = [&](InfoField f, std::unique_ptr<BaseControlEMF> c) {
    fields_[f] = c.get();
    panel->Remember(c.get(), scope);  // the login field: its default, never stored
    RunTimeAddNewControl(std::move(c));
  };
  auto field = [&](InfoField f, int userTag, FieldRule rule, bool password) {
    auto t = std::make_unique<AccountTextField>();
    t->Create(view(userTag), &access[f], scope, std::move(rule), password);
    if (f == kFieldDomain && !domain) t->SetAbsent();
    add(f, std::move(t));
  };
  // Chosen by admin_ so that the rule tags carry the same offset as Tag().
  const ControlConstrainInfo& settingRules = admin ? InfoTables<kAdminTagOffset>::setting : InfoTables<0>::setting;
  const ControlConstrainInfo& inputRules = admin ? InfoTables<kAdminTagOffset>::input : InfoTables<0>::input;
  const ControlConstrainInfo& listRules = admin ? InfoTables<kAdminTagOffset>::list : InfoTables<0>::list;

  RadioGroupEMF* group = AdoptRadioGroup(std::make_unique<RadioGroupEMF>());
  auto setting = std::make_unique<RadioButtonEMF>();
  setting->RadioButton(view(kInfoSettingRadio), &kSettingRadioIni, &settingRules, &access[kFieldSettingRadio], scope);
  // The group gets the raw pointer before add() moves the unique_ptr away; after the move,
  // setting.get() would be null.
  group->RunTimeAddNewControl(setting.get());
  add(kFieldSettingRadio, std::move(setting));
  auto input = std::make_unique<GuardedRadioEMF>();
  input->RadioButton(view(kInfoInputRadio), &kInputRadioIni, &inputRules, &access[kFieldInputRadio], scope);
  // Before switching to entry at print, the window reads and checks the user ID, password, account
  // ID and billing ID. A failing value keeps the setting radio on.
  input->mayTurnOn = [this] { return DetailsPass(); };
  group->RunTimeAddNewControl(input.get());
  add(kFieldInputRadio, std::move(input));

  label(kInfoSpecifyNameTitle, "JBA Specify Name text");
  auto list = std::make_unique<ReactingListEMF>();
  list->CreateControl(view(kInfoUserIDList), &kUserIDListIni, &listRules, &access[kFieldUserIDList], scope);
  // Changing the name source blanks the password text shown in the window.
  list->onUserChange = [this](int, int) {
    if (AccountTextField* password = Text(kFieldUserPassword)) password->ShowText("");
  };
  add(kFieldUserIDList, std::move(list));

  auto login = std::make_unique<LoginFieldEMF>();
  // The login field takes an empty FieldRule and uses panel->LoginUserName() as its value.
  login->Create(view(kInfoLogin), &access[kFieldLogin], scope, FieldRule{}, false, panel->LoginUserName());
  add(kFieldLogin, std::move(login));
  label(kInfoUserIDTitle, "User ID text");
  field(kFieldUserID, kInfoUserID, panel->UserIDRule(false), false);
  label(kInfoUserPasswordTitle, "User ID Password text");
  field(kFieldUserPassword, kInfoUserPassword, panel->UserPasswordRule(), true);
  label(kInfoDomainTitle, "Domain Name text");
  field(kFieldDomain, kInfoDomain, panel->DomainRule(), false);
  label(kInfoAccountIDTitle, "Account ID text");
  field(kFieldAccountID, kInfoAccountID, panel->AccountIDRule(), false);
  label(kInfoStorageIDTitle, "Billing ID text");
  field(kFieldStorageID, kInfoStorageID, panel->StorageIDRule(false), false);
  label(kInfoStoragePasswordTitle, "Billing ID Password text");
  field(kFieldStoragePassword, kInfoStoragePassword, panel->StoragePasswordRule(), true);

  auto box = [&](InfoField f, int userTag, const CheckBoxIniData* ini) {
    auto c = std::make_unique<CheckBoxEMF>();
    c->CheckBox(view(userTag), ini, nullptr, &access[f], scope);
    add(f, std::move(c));
  };
  static constexpr CheckBoxIniData kHideUserDomain{0, 1, -1, "JBA User ID Format"};
  static constexpr CheckBoxIniData kHideUserNoDomain{0, 1, -1, "JBA User ID Format No Domain"};
  box(kFieldLastInput, kInfoLastInput, &kLastInputIni);
  // Which key is used depends on whether the PDE type has a domain.
  box(kFieldHideUserID, kInfoHideUserID, domain ? &kHideUserDomain : &kHideUserNoDomain);
  box(kFieldHideAccountID, kInfoHideAccountID, &kHideAccountIni);

  WindowButtonsData buttons;
  // Button tags also go through Tag(), so the window built with admin true looks up 2001–2004.
  buttons.ok = {Tag(kInfoOk), "JBA Info OK Btn"};
  buttons.cancel = {Tag(kInfoCancel), "JBA Info CANCEL Btn"};
  buttons.restore = {Tag(kInfoRestore), "JBA Info RESTORE Btn"};
  buttons.help = {Tag(kInfoHelp), "Help Button Title"};
  AddWindowButtons(window, buttons);

  // The case rules and the locked view.
  for (int userTag : kFieldTags) allFields_.push_back(Tag(userTag));
  // allFields_ follows InfoField order, so index f is the field of bit f; it holds field tags
  // only. For each case, caseFields_ holds the fields its mask disables, each followed by its
  // label. Case 2 gives {3018, 3019} in the window built with admin false and {2018, 2019} in the
  // other.
  for (int n = 1; n <= 9; ++n) {
    for (int f = 0; f < kInfoFieldCount; ++f) {
      if ((kCaseDisables[n] & (1u << f)) == 0) continue;
      caseFields_[n].push_back(allFields_[static_cast<size_t>(f)]);
      if (const int l = LabelOf(static_cast<InfoField>(f))) caseFields_[n].push_back(Tag(l));
    }
  }
  // Creates one Disable rule per case plus one for the locked view; ApplyWindowRules turns on at
  // most one case rule.
  for (int n = 1; n <= 9; ++n) caseRules_[n] = AddRule(RuleEffect::Disable, caseFields_[n]);
  lockedRule_ = AddRule(RuleEffect::Disable, allFields_);
}

void JBAInfoWndEMF::ApplyWindowRules() {
  const int infoCase = panel_->getInfoSetMode();
  // A case rule is on only while the panel has a selected ID and reports that case. A case outside
  // 1–9 turns all of them off.
  for (int n = 1; n <= 9; ++n) caseRules_[n]->Set(panel_->HasSelectID() && n == infoCase);
  // A non-administrator sees, but cannot change, the values of all users.
  lockedRule_->Set(admin_ && !panel_->IsAdmin());
}

// Stops at the first field whose value fails and skips slots that are not text fields. The domain
// and the billing password are not part of this check.
bool JBAInfoWndEMF::DetailsPass() {
  for (InfoField f : {kFieldUserID, kFieldUserPassword, kFieldAccountID, kFieldStorageID}) {
    if (AccountTextField* t = Text(f)) {
      t->GetValueFromUI();
      if (!t->InvalidateData()) return false;
    }
  }
  return true;
}

bool JBAInfoWndEMF::Accept() {
  // Every control must pass both checks. On the first failure Accept returns false, the window
  // stays open and nothing is committed.
  SycValueFromUI();
  for (const auto& c : fCtrlGroupArray) {
    if (!c->PreInvalidateData() || !c->InvalidateData()) return false;
  }
  SetValueFromUIToControl();
  // After committing, if the panel has a selected ID and the last-input box is off, the remembered
  // input is dropped.
  if (panel_->HasSelectID() && !getbDisplayPrevious()) panel_->ForgetInput();
  ChangeActivedStatus();
  DeactivateWindow(kWindowAccepted);
  return true;
}

bool JBAInfoWndEMF::ShowHelp(std::string_view) { return panel_->ShowHelpFamily("DetailedUS"); }


// Input mode means the input radio holds 1; a missing control counts as off.
bool JBAInfoWndEMF::getbEnterUserDetails() const { return StateOf(fields_[kFieldInputRadio]) == 1; }
// Without a check box, the previous values are shown.
bool JBAInfoWndEMF::getbDisplayPrevious() const {
  return fields_[kFieldLastInput] == nullptr || StateOf(fields_[kFieldLastInput]) == 1;
}
bool JBAInfoWndEMF::getbHideUserID() const { return StateOf(fields_[kFieldHideUserID]) == 1; }
bool JBAInfoWndEMF::getbHideAccountID() const { return StateOf(fields_[kFieldHideAccountID]) == 1; }
// A missing list counts as the login-name choice.
bool JBAInfoWndEMF::getbUseLoginNameSelect() const {
  auto* list = dynamic_cast<PopupControlEMF*>(fields_[kFieldUserIDList]);
  return list == nullptr || list->Value() == 1;
}

// In setting mode the summary lists the stored details; in input mode it lists only the last-input
// and account-format toggles. Text() results are used without a null check, so Build must first
// have run with a real window.
void JBAInfoWndEMF::AddSummary(api::SummaryInfo& summary) {
  const std::string table = GetLocalizeTableName();
  auto title = [&](const char* key) { return TranslateOrMark(pdeBundleRef, key, table); };
  const char* onOff[] = {"Off", "On"};
  if (!getbEnterUserDetails()) {
    const bool login = getbUseLoginNameSelect();
    AddSummaryEntry(summary, title("JBA Specify Name text"),
                    title(login ? "JBA Login Name" : "JBA Input Name"));
    // The user ID comes from the login field or the typed field, following the list's choice.
    // Passwords go through SummaryValue rather than Text.
    if (login) AddSummaryEntry(summary, title("User ID text"), Text(kFieldLogin)->Text());
    else AddSummaryEntry(summary, title("User ID text"), Text(kFieldUserID)->Text());
    AddSummaryEntry(summary, title("User ID Password text"), Text(kFieldUserPassword)->SummaryValue());
    // An absent domain field is left out of the summary.
    if (!Text(kFieldDomain)->IsAbsent()) AddSummaryEntry(summary, title("Domain Name text"), Text(kFieldDomain)->Text());
    AddSummaryEntry(summary, title("Account ID text"), Text(kFieldAccountID)->Text());
    AddSummaryEntry(summary, title("Billing ID text"), Text(kFieldStorageID)->Text());
    AddSummaryEntry(summary, title("Billing ID Password text"), Text(kFieldStoragePassword)->SummaryValue());
  } else {
    // Uses onOff[1], "On", when the flag is true.
    AddSummaryEntry(summary, title("JBA Last Info Setting"), title(onOff[getbDisplayPrevious() ? 1 : 0]));
    AddSummaryEntry(summary, title("JBA Account ID Format"), title(onOff[getbHideAccountID() ? 1 : 0]));
  }
}

// ---- Input window -------------------------------------------------------------

void JBAInputWindowEMF::Build(InterfaceWindow* window, JBAPDEkvq27* panel) {
  // Unlike the settings window, this window has a single variant that uses the current user's
  // store and unshifted tags.
  PopupWinInPanel(window, "Input Window Title String");
  panel_ = panel;
  if (window == nullptr) return;
  const PreferenceScope scope = PreferenceScope::CurrentUser;
  auto label = [&](int tag, const char* key) {
    auto text = std::make_unique<StaticTextEditControlEMF>();
    text->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, scope, nullptr, key);
    if (tag == kInputDomainTitle && !IsDomainType(panel->getPDEType())) text->SetAbsent();
    RunTimeAddNewControl(std::move(text));
  };
  // Returns the raw pointer for pairs_ and the password members; the window keeps ownership
  // through RunTimeAddNewControl.
  auto field = [&](int tag, const ControlAccessInfo* access, FieldRule rule, bool password, bool remember) {
    auto t = std::make_unique<AccountTextField>();
    t->Create(window->ViewWithTag(tag), access, scope, std::move(rule), password);
    if ((tag == kInputDomain || tag == kInputDomainMasked) && !IsDomainType(panel->getPDEType())) t->SetAbsent();
    AccountTextField* raw = t.get();
    if (remember) panel->Remember(raw, scope);
    RunTimeAddNewControl(std::move(t));
    return raw;
  };
  RadioGroupEMF* group = AdoptRadioGroup(std::make_unique<RadioGroupEMF>());
  // Choosing a side first checks the fields of the side left.
  auto auth = std::make_unique<GuardedRadioEMF>();
  auth->RadioButton(window->ViewWithTag(kInputAuthRadio), &kAuthRadioIni, &kAuthConstrain, &kInputAuthAccess, scope);
  // Going back to the authenticate side checks only the billing ID pair (pairs_[3]). Going to the
  // billing side checks the user ID, domain and account ID pairs and the user password. The
  // billing password is in neither check.
  auth->mayTurnOn = [this] { return SidePasses({3}); };
  auth_ = auth.get();
  group->RunTimeAddNewControl(auth_);
  // The panel remembers the radios directly, while every text field here is built with remember
  // false.
  panel->Remember(auth_, scope);
  RunTimeAddNewControl(std::move(auth));
  auto storage = std::make_unique<GuardedRadioEMF>();
  storage->RadioButton(window->ViewWithTag(kInputStorageRadio), &kStorageRadioIni, &kStorageConstrain,
                       &kInputStorageAccess, scope);
  storage->mayTurnOn = [this] { return SidePasses({0, 1, 2}) && FieldPasses(userPassword_); };
  storage_ = storage.get();
  group->RunTimeAddNewControl(storage_);
  panel->Remember(storage_, scope);
  RunTimeAddNewControl(std::move(storage));

  // Input values are remembered only as the settings window says; the
  // panel stores them itself (RememberInput).
  label(kInputUserIDTitle, "User ID text");
  // Each field() call takes the rule by value, so the plain and masked views get their own copies.
  FieldRule userID = panel->UserIDRule(true);
  // pairs_ indices are 0 user ID, 1 domain, 2 account ID, 3 billing ID; SidePasses and the radio
  // checks rely on this order.
  pairs_[0] = {field(kInputUserID, &kInputUserIDAccess, userID, false, false),
               field(kInputUserIDMasked, &kInputUserIDAccess, userID, false, false)};
  label(kInputUserPasswordTitle, "User ID Password text");
  userPassword_ = field(kInputUserPassword, &kInputUserPasswordAccess,
                        panel->UserPasswordRule(), true, false);
  label(kInputDomainTitle, "Domain Name text");
  pairs_[1] = {field(kInputDomain, &kInputDomainAccess, panel->DomainRule(), false, false),
               field(kInputDomainMasked, &kInputDomainAccess, panel->DomainRule(), false, false)};
  label(kInputAccountIDTitle, "Account ID text");
  pairs_[2] = {field(kInputAccountID, &kInputAccountAccess, panel->AccountIDRule(), false, false),
               field(kInputAccountIDMasked, &kInputAccountAccess, panel->AccountIDRule(), false, false)};
  label(kInputStorageIDTitle, "Billing ID text");
  pairs_[3] = {field(kInputStorageID, &kInputStorageIDAccess, panel->StorageIDRule(true), false, false),
               field(kInputStorageIDMasked, &kInputStorageIDAccess, panel->StorageIDRule(true), false, false)};
  label(kInputStoragePasswordTitle, "Billing ID Password text");
  storagePassword_ = field(kInputStoragePassword, &kInputStoragePasswordAccess, panel->StoragePasswordRule(), true,
                           false);

  WindowButtonsData buttons;
  buttons.ok = {kInputOk, "JBA Input OK Btn"};
  buttons.cancel = {kInputCancel, "JBA Input CANCEL Btn"};
  buttons.help = {kInputHelp, "Help Button Title"};
  AddWindowButtons(window, buttons);

  // ApplyWindowRules keeps exactly one rule of each plain/masked pair on, according to the hide
  // flags.
  plainHidden_ = AddRule(RuleEffect::Hide, kPlainPairs);
  maskedHidden_ = AddRule(RuleEffect::Hide, kMaskedPairs);
  plainAccountHidden_ = AddRule(RuleEffect::Hide, kPlainAccount);
  maskedAccountHidden_ = AddRule(RuleEffect::Hide, kMaskedAccount);
  // Function-local statics, built once on the first Build and shared by every input window. Entry
  // 0 is computed but gets no rule.
  static const std::array<std::vector<int32_t>, 10> kHides = [] {
    std::array<std::vector<int32_t>, 10> a;
    for (size_t n = 0; n < a.size(); ++n) a[n] = InputTags(kInputCaseHides[n]);
    return a;
  }();
  static const std::array<std::vector<int32_t>, 10> kDisables = [] {
    std::array<std::vector<int32_t>, 10> a;
    for (size_t n = 0; n < a.size(); ++n) a[n] = InputTags(kInputCaseDisables[n]);
    return a;
  }();
  for (size_t n = 1; n <= 9; ++n) {
    caseHidden_[n] = AddRule(RuleEffect::Hide, kHides[n]);
    caseDisabled_[n] = AddRule(RuleEffect::Disable, kDisables[n]);
  }
}

// Returns ten controls: the plain then masked view of each of the four pairs, followed by the user
// and billing passwords.
std::vector<BaseControlEMF*> JBAInputWindowEMF::TextFields() const {
  std::vector<BaseControlEMF*> out;
  for (const auto& [plain, masked] : pairs_) {
    out.push_back(plain);
    out.push_back(masked);
  }
  out.push_back(userPassword_);
  out.push_back(storagePassword_);
  return out;
}

// Resets every text field, then lets the panel store the now-default values as the remembered
// input.
void JBAInputWindowEMF::SetControlDataToDefault() {
  for (BaseControlEMF* f : TextFields()) f->SetControlValueToDefault();
  panel_->RememberInput();
}

void JBAInputWindowEMF::ApplyWindowRules() {
  const bool selectID = panel_->HasSelectID();
  for (size_t n = 1; n <= 9; ++n) {
    // Each case hides and disables through two rules of the same number; both are off without a
    // selected ID.
    caseHidden_[n]->Set(selectID && static_cast<int>(n) == case_);
    caseDisabled_[n]->Set(selectID && static_cast<int>(n) == case_);
  }
  plainHidden_->Set(hideUser_);
  maskedHidden_->Set(!hideUser_);
  plainAccountHidden_->Set(hideAccount_);
  maskedAccountHidden_->Set(!hideAccount_);
}

// case_ is stored even without a selected ID, so ApplyWindowRules can still read it. Cases 4 and 9
// force the billing radio on, cases 5–8 force the authenticate radio on, and other cases keep the
// stored choice. For example, in case 6 auth_ receives 1 and storage_ receives 0.
void JBAInputWindowEMF::ApplyCase(int infoCase) {
  case_ = infoCase;
  if (!panel_->HasSelectID()) return;
  int on = 0;  // keep the stored selection
  if (infoCase == 4 || infoCase == 9) on = 2;
  if (infoCase >= 5 && infoCase <= 8) on = 1;
  if (on == 0) return;
  RadioButtonEMF* chosen = on == 1 ? auth_ : storage_;
  RadioButtonEMF* other = on == 1 ? storage_ : auth_;
  const int32_t one = 1, zero = 0;
  chosen->setExternalValueToData(&one, sizeof one, kExternalNumber);
  other->setExternalValueToData(&zero, sizeof zero, kExternalNumber);
}

// Entries are recalled when the last-input box is on and reset to defaults otherwise. ApplyCase
// runs afterwards, so a forced radio overrides a recalled one.
void JBAInputWindowEMF::Prepare(const JBAInfoWndEMF& settings) {
  if (settings.getbDisplayPrevious()) panel_->RecallInput();
  else for (BaseControlEMF* f : TextFields()) f->SetControlValueToDefault();
  ApplyCase(panel_->getInfoSetMode());
}

// The hide flags are copied before the window is activated. accepted_ is cleared first and set
// only by Accept, so a window closed any other way reports kWindowRejected.
int JBAInputWindowEMF::Present(const JBAInfoWndEMF& settings) {
  Prepare(settings);
  accepted_ = false;
  hideUser_ = settings.getbHideUserID();
  hideAccount_ = settings.getbHideAccountID();
  ActivateWindow();
  return accepted_ ? kWindowAccepted : kWindowRejected;
}

// Runs Prepare without showing the window and counts the result as accepted; the hide flags are
// left as they were.
void JBAInputWindowEMF::SimulateWindow(const JBAInfoWndEMF& settings) {
  Prepare(settings);
  accepted_ = true;
}

bool JBAInputWindowEMF::Accept() {
  // SyncPairs runs first, so the hidden view of each pair holds the shown text before the values
  // are read and checked.
  SyncPairs();
  SycValueFromUI();
  for (const auto& c : fCtrlGroupArray) {
    if (!c->PreInvalidateData() || !c->InvalidateData()) return false;
  }
  SetValueFromUIToControl();
  accepted_ = true;
  ChangeActivedStatus();
  DeactivateWindow(kWindowAccepted);
  return true;
}

void JBAInputWindowEMF::Reject() {
  accepted_ = false;
  DeactivateWindow(kWindowRejected);
}

// An empty field passes here: the side is being left, and its required
// values are asked for only while it is chosen.
bool JBAInputWindowEMF::FieldPasses(AccountTextField* field) {
  // Only a field with shown text is read from the UI and validated.
  if (field == nullptr || field->Shown().empty()) return true;
  field->GetValueFromUI();
  return field->InvalidateData();
}

// Fails on the first pair whose plain or masked view fails.
bool JBAInputWindowEMF::SidePasses(std::initializer_list<size_t> pairs) {
  for (size_t i : pairs) {
    if (!FieldPasses(pairs_[i].first) || !FieldPasses(pairs_[i].second)) return false;
  }
  return true;
}

void JBAInputWindowEMF::SyncPairs() {
  for (const auto& [plain, masked] : pairs_) {
    // The plain view is the source when its control exists and is not hidden; otherwise the masked
    // view is the source and the text is copied the other way.
    const bool plainShown = plain->GetControlPtr() != nullptr && !plain->GetControlPtr()->IsHidden();
    AccountTextField* from = plainShown ? plain : masked;
    AccountTextField* to = plainShown ? masked : plain;
    if (to->GetControlPtr() != nullptr) to->GetControlPtr()->SetStringValue(from->Shown());
  }
}

bool JBAInputWindowEMF::ShowHelp(std::string_view) { return panel_->ShowHelpFamily("EnterUD"); }

}  // namespace kq::pde::accountpde
