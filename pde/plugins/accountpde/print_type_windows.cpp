/*
 * Builds and runs the settings windows of the held print types (secure, sample, delayed, mailbox)
 * and the validation rules of their fields. Build creates each window's controls from its type and
 * the panel's variant and UTF-8 flag, and registers the non-shared ones with the panel's
 * remembered values. Present copies the panel's user name, document name type and document name
 * into the window before opening it, and Accept validates every control and writes those three
 * values back. Reject restores the saved marks and can send the list back to normal print.
 * DelayTicketText turns the clock's minutes into a dated ticket text.
 */
#include "print_type_windows.h"

#include <ctime>

#include "account_keys.h"
#include "account_tags.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/util/localize.h"
#include "pde/framework/util/text_utils.h"
#include "print_type_panel.h"

namespace kq::pde::accountpde {
namespace {

// Clock values outside 0 to 1439 are read as midnight by DelayTicketText.
constexpr int32_t kMinutesPerDay = 24 * 60;

// The field lambda in Build compares addresses with this object, not contents, so only controls
// built with this very object skip the panel's Remember.
constexpr ControlAccessInfo kShared{};  // shown and edited here, kept by the panel
constexpr ControlAccessInfo kPasswordAccess{0, 0, keys::kPrintTypePasswordTicketKey,
                                            keys::kPrintTypePasswordReference};
constexpr ControlAccessInfo kMailboxNumberAccess{0, 0, keys::kPrintTypeMBNTicketKey, keys::kPrintTypeMBNReference};
constexpr ControlAccessInfo kMailboxPasswordAccess{0, 0, keys::kPrintTypeMBNPasswordTicketKey,
                                                   keys::kPrintTypeMBNPasswordReference};
constexpr ControlAccessInfo kDelayAccess{0, 0, keys::kDelayPrintTicketKey, keys::kDelayPrintReference};
constexpr ClockIniData kClockIni{0, 0, -1, "Start Print Time Text"};

// Item order gives the list value: AddSummary reads 2 as the "Enter Name" item and any other value
// as "Auto", and CommittedValuesPass skips the document name when the value is 1.
constexpr const char* kDocItems[] = {"Document Name Type Auto", "Document Name Type Enter Name"};
constexpr const char* kMailboxDocItems[] = {"MailBox Document Name Type Auto", "MailBox Document Name Type Enter Name"};

// The tags of one window.
struct WindowTags {
  // Delayed and mailbox windows hold -1 in userTitle and user, and Build reads those two only for
  // secure and sample. `buttons` is the first of four consecutive tags: OK, Cancel, Restore and
  // Help.
  int userTitle, user, docListTitle, docList, docName, docNameTitle, buttons;
};
constexpr WindowTags kSecureTags{kSecureUserTitle, kSecureUser, kSecureDocListTitle, kSecureDocList,
                                 kSecureDocName,   kSecureDocNameTitle, kSecureButtons};
constexpr WindowTags kSampleTags{kSampleUserTitle, kSampleUser, kSampleDocListTitle, kSampleDocList,
                                 kSampleDocName,   kSampleDocNameTitle, kSampleButtons};
constexpr WindowTags kDelayedTags{-1, -1, kDelayedDocListTitle, kDelayedDocList,
                                  kDelayedDocName, kDelayedDocNameTitle, kDelayedButtons};
constexpr WindowTags kMailboxTags{-1, -1, kMailboxDocListTitle, kMailboxDocList,
                                  kMailboxDocName, kMailboxDocNameTitle, kMailboxButtons};

// Any type other than secure, sample or delayed, normal print included, gets the mailbox tags.
const WindowTags& TagsOf(int type) {
  switch (type) {
    case kTypeSecure: return kSecureTags;
    case kTypeSample: return kSampleTags;
    case kTypeDelayed: return kDelayedTags;
    default: return kMailboxTags;
  }
}

// The "Auto" document name list disables the document name and its title.
constexpr int32_t kSecureDocNameOff[] = {kSecureDocName, kSecureDocNameTitle};
constexpr int32_t kSampleDocNameOff[] = {kSampleDocName, kSampleDocNameTitle};
constexpr int32_t kDelayedDocNameOff[] = {kDelayedDocName, kDelayedDocNameTitle};
constexpr int32_t kMailboxDocNameOff[] = {kMailboxDocName, kMailboxDocNameTitle};
// The empty second entry means the "Enter Name" item disables nothing.
constexpr ControlIdList kSecureDocDisable[] = {kSecureDocNameOff, {}};
constexpr ControlIdList kSampleDocDisable[] = {kSampleDocNameOff, {}};
constexpr ControlIdList kDelayedDocDisable[] = {kDelayedDocNameOff, {}};
constexpr ControlIdList kMailboxDocDisable[] = {kMailboxDocNameOff, {}};
// Indexed by `type - kTypeSecure` in Build, so the order must follow the list values 2 to 5:
// secure, sample, delayed, mailbox.
constexpr ControlConstrainInfo kDocConstrain[] = {
    {kSecureDocDisable, {}, {}}, {kSampleDocDisable, {}, {}}, {kDelayedDocDisable, {}, {}}, {kMailboxDocDisable, {}, {}}};

// The valid characters of document names on a UTF-8 printer of the default
// variants: printable ASCII, the yen sign, kana, the common ideographs and
// the full-width and half-width forms.
InputFilterData DefaultUtf8DocumentChars() {
  InputFilterData f;
  // The count must match the number of ranges filled below.
  f.count = 6;
  f.ranges[0] = {0x20, 0x7E};
  f.ranges[1] = {0xA5, 0xA5};
  f.ranges[2] = {0x3040, 0x309F};
  f.ranges[3] = {0x30A0, 0x30FF};
  f.ranges[4] = {0x4E00, 0x9FFF};
  f.ranges[5] = {65281, 65437};
  return f;
}

FieldRule UserIdRule(int type, bool utf8) {
  FieldRule r;
  r.minLength = 1;
  // Example: variant Default04 allows 32 characters on a UTF-8 printer and 24 otherwise; Default02
  // allows 8 either way; every other variant allows 24.
  r.maxLength = type == kPrintTypeDefault02 ? 8 : (type == kPrintTypeDefault04 && utf8) ? 32 : 24;
  // Spaces fail for every variant except Default04.
  r.spacesFail = type != kPrintTypeDefault04;
  if (utf8) {
    // On a UTF-8 printer the length counts characters rather than bytes.
    r.countCharacters = true;
    r.chars = AnyFromSpace();
    r.message = type == kPrintTypeDefault04 ? "Message64" : "Message62";
    r.emptyMessage = type == kPrintTypeDefault04 ? "Message63" : "Message59";
  } else {
    r.chars = PrintableAscii();
    r.message = type == kPrintTypeDefault02 ? "Message43b" : "Message43";
    r.emptyMessage = type == kPrintTypeDefault02 ? "Message42b" : "Message42";
  }
  return r;
}

FieldRule DocumentNameRule(int type, bool utf8, bool mailbox) {
  FieldRule r;
  // Example: Default02 allows 12, Default05 allows 24 and every other variant 64.
  r.maxLength = type == kPrintTypeDefault02 ? 12 : type == kPrintTypeDefault05 ? 24 : 64;
  r.countCharacters = utf8;
  r.chars = PrintableAscii();
  // A default that the switch below overrides per variant; Default04 without UTF-8 and the other
  // variants not listed keep it.
  r.message = mailbox ? "Message41_m" : "Message41";
  switch (type) {
    case kPrintTypeDefault02:
      r.message = mailbox ? "Message41b_m" : "Message41b";
      // Default02 counts bytes even on a UTF-8 printer.
      r.countCharacters = false;
      break;
    case kPrintTypeDefault03:
      r.message = utf8 ? (mailbox ? "Message58" : "Message57") : (mailbox ? "Message41c_m" : "Message41c");
      if (utf8) r.chars = AnyFromSpace();
      break;
    case kPrintTypeDefault04:
      if (utf8) {
        r.chars = AnyFromSpace();
        r.message = "Message57";
      }
      break;
    case kPrintTypeDefault05:
      if (utf8) {
        r.chars = AnyFromSpace();
        r.message = mailbox ? "Message59" : "Message41";
      }
      break;
    default:
      if (utf8) r.chars = DefaultUtf8DocumentChars();
      break;
  }
  return r;
}

FieldRule PasswordRule(int minimum) {
  FieldRule r;
  // The minimum comes from PasswordMinimum, which is 0 when the PPD lacks QZMinDigitPasscode, and
  // then an empty password meets this length.
  r.minLength = static_cast<uint32_t>(minimum);
  // The same upper bound of 12 is checked again in CancelChecksPass.
  r.maxLength = 12;
  r.chars = Digits();
  r.message = "Message60";
  r.args = {std::to_string(minimum)};
  return r;
}

FieldRule MailboxNumberRule(int maximum) {
  FieldRule r;
  r.minLength = 1;
  // Only the digit count is bounded here; the range 1 to the PPD maximum is checked by
  // MailboxNumberPasses in Accept and in the cancel checks.
  r.maxLength = 3;
  r.chars = Digits();
  r.message = "Warning22";
  r.args = {std::to_string(maximum) + " "};
  return r;
}

FieldRule MailboxPasswordRule() {
  FieldRule r;
  r.maxLength = 20;
  r.chars = Digits();
  r.message = "Message40";
  return r;
}

}  // namespace

// ---- Clock --------------------------------------------------------------------

std::string DelayTicketText(int32_t minutes, time_t now) {
  // Example: minutes 1500 becomes 0, which is earlier than any time after midnight, so it lands on
  // the next day.
  if (minutes < 0 || minutes >= kMinutesPerDay) minutes = 0;
  struct tm local {};
  localtime_r(&now, &local);
  const int nowMinutes = local.tm_hour * 60 + local.tm_min;
  time_t day = now;
  // Example: at 14:00 (840) a value of 540 is earlier, so the date is read again one day later,
  // giving tomorrow with "09:00"; a value equal to the current minute stays today.
  if (minutes < nowMinutes) {
    day += 86400;
    localtime_r(&day, &local);
  }
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  snprintf(text, sizeof text, "%04d:%02d:%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
           minutes / 60, minutes % 60);
  return text;
}

bool DelayClockEMF::ConvertToTickectData(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  const PlatformServices& services = Services();
  *text = DelayTicketText(Value(), services.clock != nullptr ? services.clock->Now() : time(nullptr));
  return true;
}

bool DelayClockEMF::GetValueToPreset() {
  const std::optional<std::string> text = ReadTicketValue();
  // The ticket holds "YYYY:MM:DD:HH:MM", so its last five characters are the "HH:MM" that the
  // preference form reads; a shorter text counts as no preset and RememberedValues::Load falls
  // back to the remembered value or the default.
  if (!text || text->size() < 5) return false;
  return ConvertFromPreferenceString(std::string_view(*text).substr(text->size() - 5));
}

// ---- Document name list -------------------------------------------------------

bool DocumentNameListEMF::UIEventHandler() {
  // When the shown value differs from the held one and the document name field fails its check,
  // the held value is shown again and the event is consumed, so the base handler never takes the
  // change.
  if (nameField_ != nullptr && WidgetValue() != UiValue() && !nameField_->InvalidateData()) {
    ShowValue(UiValue());  // the change is refused
    return true;
  }
  return PopupControlEMF::UIEventHandler();
}

// ---- Windows ------------------------------------------------------------------

void PrintTypeWindowEMF::Build(InterfaceWindow* window, PrintTypePDEkvq27* panel, int type) {
  // The panel and type are kept even without a window; every control pointer then stays null,
  // which Present, Accept and the checks all test for.
  PopupWinInPanel(window, "Job Type Setup Window Title");
  panel_ = panel;
  type_ = type;
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;
  const int variant = panel->getPDEType();
  const bool utf8 = panel->IsUtf8();
  const WindowTags& tags = TagsOf(type);
  auto label = [&](int tag, const char* key) {
    auto text = std::make_unique<StaticTextEditControlEMF>();
    text->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, user, nullptr, key);
    RunTimeAddNewControl(std::move(text));
  };
  // The raw pointer is taken before ownership moves to the window, so the window can still reach
  // the field.
  auto field = [&](int tag, const ControlAccessInfo* access, FieldRule rule, bool password) {
    auto f = std::make_unique<AccountTextField>();
    f->Create(window->ViewWithTag(tag), access, user, std::move(rule), password);
    AccountTextField* raw = f.get();
    RunTimeAddNewControl(std::move(f));
    if (access != &kShared) panel->Remember(raw);
    return raw;
  };

  if (type == kTypeSecure || type == kTypeSample) {
    label(tags.userTitle, "Print Type User Name Text");
    user_ = field(tags.user, &kShared, UserIdRule(variant, utf8), false);
  }
  if (type == kTypeSecure) {
    label(kSecurePasswordTitle, "Password Text");
    // The minimum is read from the panel once, when the window is built.
    password_ = field(kSecurePassword, &kPasswordAccess, PasswordRule(panel->PasswordMinimum()), true);
  }
  if (type == kTypeDelayed) {
    label(kDelayedTimeTitle, "Start Print Time Text");
    auto clock = std::make_unique<DelayClockEMF>();
    clock->CreateControl(window->ViewWithTag(kDelayedTime), &kClockIni, nullptr, &kDelayAccess, user);
    clock_ = clock.get();
    // The clock is not made by the field lambda, so it is registered with the panel here.
    panel->Remember(clock_);
    RunTimeAddNewControl(std::move(clock));
  }
  if (type == kTypeMailbox) {
    label(kMailboxNumberTitle, "MailBox Number Text");
    mailboxNumber_ = field(kMailboxNumber, &kMailboxNumberAccess, MailboxNumberRule(panel->MailboxMaximum()), false);
    label(kMailboxPasswordTitle, "MBN Password Text");
    mailboxPassword_ = field(kMailboxPassword, &kMailboxPasswordAccess, MailboxPasswordRule(), true);
  }

  const bool mailbox = type == kTypeMailbox;
  label(tags.docListTitle, mailbox ? "MailBox Document Name Text" : "Retrieve Document Name List");
  const int defaultDocType = panel->DefaultDocumentNameType();
  const ListIniData ini{0, defaultDocType, -1, mailbox ? std::span<const char* const>(kMailboxDocItems)
                                                      : std::span<const char* const>(kDocItems)};
  auto list = std::make_unique<DocumentNameListEMF>();
  // The type must be 2 to 5, as the constraint table is indexed by `type - kTypeSecure`.
  list->CreateControl(window->ViewWithTag(tags.docList), &ini, &kDocConstrain[type - kTypeSecure], &kShared, user);
  docList_ = list.get();
  RunTimeAddNewControl(std::move(list));
  label(tags.docNameTitle, "Document Name Text");
  docName_ = field(tags.docName, &kShared, DocumentNameRule(variant, utf8, mailbox), false);
  // Links the list to the field so a list change is refused while the document name fails.
  docList_->SetNameField(docName_);

  WindowButtonsData buttons;
  buttons.ok = {tags.buttons, "PT Setup Window OK Buttons"};
  buttons.cancel = {tags.buttons + 1, "PT Setup Window Cancel Buttons"};
  buttons.restore = {tags.buttons + 2, "PT Setup Window Rstr Buttons"};
  buttons.help = {tags.buttons + 3, "Help Button Title"};
  AddWindowButtons(window, buttons);
}

// The shared values are pushed in on each opening, so an edit made and accepted in one type's
// window appears in the others.
int PrintTypeWindowEMF::Present() {
  if (panel_ == nullptr) return kWindowRejected;
  if (user_ != nullptr) user_->ConvertFromPreferenceString(panel_->userName);
  if (docList_ != nullptr) docList_->setExternalValueToData(&panel_->documentNameType, sizeof(int32_t), kExternalNumber);
  if (docName_ != nullptr) docName_->ConvertFromPreferenceString(panel_->documentName);
  return ActivateWindow();
}

// The password title names the PPD's minimum in its "[n]" mark.
void PrintTypeWindowEMF::ApplyWindowRules() {
  // Only the secure window has a password field, and its title is rewritten with the PPD minimum
  // filled into the localised text.
  BaseControlEMF* title = password_ != nullptr ? GetPanelControl(kSecurePasswordTitle) : nullptr;
  if (title == nullptr || title->GetControlPtr() == nullptr) return;
  const std::vector<std::string> args = {std::to_string(panel_->PasswordMinimum())};
  title->GetControlPtr()->SetStringValue(
      FillMessageArgs(TranslateOrMark(pdeBundleRef, "Password Text", GetLocalizeTableName()), args));
}

bool PrintTypeWindowEMF::MailboxNumberPasses(const std::string& text) const {
  const int value = IntegerReading(text);
  // Example with a maximum of 100: "050" passes (three characters, value 50), while "0050" fails
  // on length and "0" fails on value.
  return text.size() <= 3 && value >= 1 && value <= panel_->MailboxMaximum();
}

bool PrintTypeWindowEMF::Accept() {
  // The fields take the UI's values first, so the checks below see what the user typed.
  SycValueFromUI();
  for (const auto& c : fCtrlGroupArray) {
    if (!c->PreInvalidateData() || !c->InvalidateData()) return false;
    // The range check runs right after the mailbox number's own checks, inside the loop, so a
    // control earlier in the group that fails still wins.
    if (c.get() == mailboxNumber_ && !MailboxNumberPasses(mailboxNumber_->Shown())) {
      ShowFieldMessage(this, "Warning22", mailboxNumber_->Rule().args);
      mailboxNumber_->GetControlPtr()->TakeFocus();
      return false;
    }
  }
  if (mailboxNumber_ != nullptr) {
    std::string number = mailboxNumber_->Shown();
    // The range check above has already run on the unfiltered text.
    filterHeadZero(&number);
    mailboxNumber_->ShowText(number);
  }
  SetValueFromUIToControl();
  if (user_ != nullptr) panel_->userName = user_->Text();
  if (docList_ != nullptr) panel_->documentNameType = docList_->Value();
  if (docName_ != nullptr) panel_->documentName = docName_->Text();
  // Set only when the delayed list item is still shown; nothing in this file clears it, so once
  // set, Reject no longer resets a delayed window.
  if (type_ == kTypeDelayed && panel_->getPrintTypeListCtrlPtr() != nullptr &&
      panel_->getPrintTypeListCtrlPtr()->Shown() == kTypeDelayed) {
    confirmed_ = true;
  }
  ChangeActivedStatus();
  DeactivateWindow(kWindowAccepted);
  return true;
}

bool PrintTypeWindowEMF::CancelChecksPass() const {
  if (password_ != nullptr) {
    // Reads the committed text, not the shown one, so unaccepted edits do not count here.
    const size_t n = password_->Text().size();
    if (n < static_cast<size_t>(panel_->PasswordMinimum()) || n > 12) return false;
  }
  if (mailboxNumber_ != nullptr && !MailboxNumberPasses(mailboxNumber_->Text())) return false;
  return true;
}

bool PrintTypeWindowEMF::CommittedValuesPass() const {
  for (AccountTextField* f : {user_, password_, docName_, mailboxNumber_, mailboxPassword_}) {
    if (f == nullptr) continue;
    // The user and document names are checked as the panel holds them, the other fields by their
    // own committed text.
    std::string value = f == user_ ? panel_->userName : f == docName_ ? panel_->documentName : f->Text();
    if (f == docName_ && panel_->documentNameType == 1) continue;
    if (FieldFailure(value, f->Rule()) != nullptr) return false;
  }
  return CancelChecksPass();
}

void PrintTypeWindowEMF::Reject() {
  // Decided before the marks are restored, and the list is reset only after the window is closed.
  const bool reset = !CancelChecksPass() || (type_ == kTypeDelayed && !confirmed_);
  savedMarks_.Restore(GetCurrentPPD(), GetCurrentPDECallbackObj());
  DeactivateWindow(kWindowRejected);
  if (reset) panel_->ResetToNormal();
}

void PrintTypeWindowEMF::RestoreDefaults() {
  PopupWinInPanelEMF::RestoreDefaults();
  // The default user name is only shown; the panel's userName changes only when the window is
  // accepted.
  if (user_ != nullptr) user_->ShowText(panel_->DefaultUserName());
}

bool PrintTypeWindowEMF::ShowHelp(std::string_view) {
  // The page is ignored and the panel's help is opened; without a panel nothing is shown.
  return panel_ != nullptr && panel_->ShowHelp("");
}

void PrintTypeWindowEMF::AddSummary(api::SummaryInfo& summary) {
  const std::string table = GetLocalizeTableName();
  auto title = [&](const char* key) { return TranslateOrMark(pdeBundleRef, key, table); };
  const bool mailbox = type_ == kTypeMailbox;
  if (user_ != nullptr) AddSummaryEntry(summary, title("User ID"), panel_->userName);
  // Both passwords appear only masked in the summary.
  if (password_ != nullptr) AddSummaryEntry(summary, title("Password"), Masked(password_->Text()));
  if (clock_ != nullptr) AddSummaryEntry(summary, title("Start Print Time"), ClockControlEMF::TimeText(clock_->Value()));
  if (mailboxNumber_ != nullptr) AddSummaryEntry(summary, title("MailBox Number ID"), mailboxNumber_->Text());
  if (mailboxPassword_ != nullptr)
    AddSummaryEntry(summary, title("MNB Password"), Masked(mailboxPassword_->Text()));
  const char* items[] = {mailbox ? "MailBox Document Name Type Auto" : "Document Name Type Auto",
                         mailbox ? "MailBox Document Name Type Enter Name" : "Document Name Type Enter Name"};
  AddSummaryEntry(summary, title(mailbox ? "MailBox Retrieve Document Name" : "Retrieve Document Name"),
                  title(items[panel_->documentNameType == 2 ? 1 : 0]));
  AddSummaryEntry(summary, title(mailbox ? "MailBox Document Name" : "Document Name"), panel_->documentName);
}

}  // namespace kq::pde::accountpde
