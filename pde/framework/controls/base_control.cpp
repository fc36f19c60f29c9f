/*
 * Holds the behaviour shared by every control: it binds a widget, keeps a committed data block and
 * a UI block read from the widget, and moves values between them, the print settings (ticket) and
 * the preference stores. The owner panel (ctrlParentPanelPtr) supplies services, print settings,
 * translations and the other controls by ID. Without an owner, services come from a shared
 * headless fallback. A widget action runs RequestControlAction: the four change reactions first,
 * then the widget read into the UI block. The constrain tables give, per state index, the lists of
 * controls to update, hide or disable. Counted Disable/Enable and Hide/Show let several controls
 * constrain one widget.
 */
#include "pde/framework/controls/base_control.h"

#include <cstdio>
#include <cstring>

#include "common/credential/secblobenc.h"
#include "common/text/bytelist.h"
#include "common/text/utf8.h"
#include "pde/framework/store/remembered_values.h"
#include "pde/framework/store/settings_store.h"
#include "pde/framework/util/localize.h"
#include "pde/framework/util/users.h"

namespace kq::pde {
namespace {

// Services of a control that has no owner yet.
const PlatformServices& FallbackServices() {
  // Built once, on first use, and shared by every ownerless control for the rest of the program.
  static const std::unique_ptr<Platform> platform = Platform::Headless();
  return platform->Services();
}

}  // namespace

void AddSummaryEntry(api::SummaryInfo& summary, const std::string& title, std::string value) {
  // A repeated title is dropped here, so `order` lists each title once, in the order first added.
  if (summary.entries.contains(title)) return;
  summary.entries.emplace(title, std::move(value));
  summary.order.push_back(title);
}

std::string TicketText(std::string_view value) { return kq::text::EscapeText(value); }

// Decodes a ticket text in place on a copy that carries an extra terminator.
std::string TicketTextDecoded(std::string_view text) {
  std::string buffer(text);
  buffer.push_back('\0');
  kq::text::numstrtochar(buffer.data(), buffer.size());
  // Building from c_str() ends the result at the first zero byte, so a decoded zero truncates the
  // text there.
  return std::string(buffer.c_str());
}

// The owner pointer set by SetParenetPanel is kept.
void BaseControlEMF::CreateControl(api::Widget* widget) {
  ControlPtr = widget;
  ctrlInWhichGroup = -1;
  ctrlDataSize = 0;
  ctrlConstrainCount = 0;
  ctrlHideCount = 0;
  ctrlConstrainControlArray = nullptr;
  ctrlDataAccessInfoPtr = nullptr;
  dataBlk_.clear();
  uiBlk_.clear();
  m_paPPDChoices.clear();
  m_ptPPDOptions = nullptr;
  // The table name is filled in again by InitializeCtrl from the owner.
  LocalizeTableName.reset();
  valueDidChange = false;
  absent_ = false;
}

void BaseControlEMF::SetRecords(const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                PreferenceScope user) {
  ctrlConstrainControlArray = constrain;
  ctrlDataAccessInfoPtr = access;
  userNameinPreference = user;
}

void BaseControlEMF::setTargetandAction() {
  // The lambda captures this, so the widget's action must not outlive the control.
  if (ControlPtr != nullptr) ControlPtr->SetAction([this] { RequestControlAction(); });
}

bool BaseControlEMF::InitializeCtrl(const Bundle*, ppd_file_t*) {
  if (ctrlParentPanelPtr != nullptr) LocalizeTableName = ctrlParentPanelPtr->GetLocalizeTableName();
  return true;
}

void BaseControlEMF::AllocateBlocks(size_t size) {
  // A re-initialisation (a sub-window opened again) keeps the values.
  if (dataBlk_.size() == size && uiBlk_.size() == size) return;
  dataBlk_.assign(size, 0);
  uiBlk_.assign(size, 0);
}

int32_t BaseControlEMF::DataValue() const {
  int32_t v = 0;
  // Blocks shorter than 4 bytes, such as unallocated ones, read as 0.
  if (dataBlk_.size() >= sizeof v) std::memcpy(&v, dataBlk_.data(), sizeof v);
  return v;
}

int32_t BaseControlEMF::UiValue() const {
  int32_t v = 0;
  if (uiBlk_.size() >= sizeof v) std::memcpy(&v, uiBlk_.data(), sizeof v);
  return v;
}

void BaseControlEMF::SetDataValue(int32_t value) {
  // Writes into blocks shorter than 4 bytes are silently dropped.
  if (dataBlk_.size() >= sizeof value) std::memcpy(dataBlk_.data(), &value, sizeof value);
}

void BaseControlEMF::SetUiValue(int32_t value) {
  if (uiBlk_.size() >= sizeof value) std::memcpy(uiBlk_.data(), &value, sizeof value);
}

void BaseControlEMF::SetValueFromUIToControl() {
  if (!HasBlocks()) return;
  // Copies only as many bytes as the declared data size and both blocks allow; for example,
  // ctrlDataSize 4 with 256-byte blocks copies 4 bytes.
  const size_t n = std::min<size_t>({ctrlDataSize, dataBlk_.size(), uiBlk_.size()});
  std::memcpy(dataBlk_.data(), uiBlk_.data(), n);
}

// The base control has no value, so it converts to an empty text and succeeds.
bool BaseControlEMF::ConvertToPreferenceString(std::string* text) const {
  if (text == nullptr) return false;
  text->clear();
  return true;
}

bool BaseControlEMF::ConvertFromPreferenceString(std::string_view) { return true; }

bool BaseControlEMF::ConvertToTickectData(std::string* text) const {
  if (text == nullptr) return false;
  text->clear();
  return true;
}

const PlatformServices& BaseControlEMF::Services() const {
  return ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->Services() : FallbackServices();
}

PrintSettings* BaseControlEMF::CurrentSettings() const {
  return ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->GetCurrentPMPrintSettings() : nullptr;
}

std::optional<std::string> BaseControlEMF::ReadTicketValue() const {
  PrintSettings* settings = CurrentSettings();
  if (settings == nullptr || ctrlDataAccessInfoPtr == nullptr || ctrlDataAccessInfoPtr->ticketKey == nullptr ||
      !HasBlocks()) {
    return std::nullopt;
  }
  return settings->GetValue(ctrlDataAccessInfoPtr->ticketKey);
}

std::optional<std::string> BaseControlEMF::Translate(std::string_view key, bool defaultTable) const {
  const Bundle* bundle = ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->GetPDEBundleRef() : nullptr;
  // With defaultTable set, or no table name from the owner, the empty name selects the default
  // table.
  const std::string table = defaultTable || !LocalizeTableName ? std::string() : *LocalizeTableName;
  std::optional<std::string> text = kq::pde::Translate(bundle, key, table);
  // The kNoTranslation marker is reported as no translation at all.
  if (text && *text == kNoTranslation) return std::nullopt;
  return text;
}

bool BaseControlEMF::MayWritePreference() const {
  // The current user's store may always be written; any other scope needs an identity that
  // IsUserAdmin accepts.
  if (userNameinPreference == PreferenceScope::CurrentUser) return true;
  const PlatformServices& services = Services();
  return services.identity != nullptr && IsUserAdmin(*services.identity);
}

bool BaseControlEMF::SetValueToPreference() {
  // A control without a preference key has nothing to store, which counts as success.
  if (ctrlDataAccessInfoPtr == nullptr || ctrlDataAccessInfoPtr->preferenceKey == nullptr) return true;
  if (!HasBlocks()) return false;
  const PlatformServices& services = Services();
  // With no system version, or one at or above kOsVersion10_7, the system preference store is
  // skipped and the write counts as done.
  if (services.systemVersion == nullptr || services.systemVersion->Value() >= kOsVersion10_7) return true;
  // Lacking the right to write is not an error: the value is simply not stored.
  if (!MayWritePreference()) return true;
  std::string text;
  if (!ConvertToPreferenceString(&text)) return false;
  const std::string printer = ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->GetCurrentPrinterString() : "";
  return SetPreferenceToSystem(services.preferences, userNameinPreference, printer,
                               ctrlDataAccessInfoPtr->preferenceKey, text);
}

bool BaseControlEMF::GetValueFromPreference() {
  if (ctrlDataAccessInfoPtr == nullptr || ctrlDataAccessInfoPtr->preferenceKey == nullptr) return true;
  if (!HasBlocks()) return false;
  const PlatformServices& services = Services();
  // Unlike the write, the read reports false when the version check skips the system store.
  if (services.systemVersion == nullptr || services.systemVersion->Value() >= kOsVersion10_7) return false;
  const std::string printer = ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->GetCurrentPrinterString() : "";
  const std::optional<std::string> text =
      GetPreferenceFromSystem(services.preferences, userNameinPreference, printer, ctrlDataAccessInfoPtr->preferenceKey);
  // A missing preference fails here and leaves the data block unchanged.
  if (!text) return false;
  return ConvertFromPreferenceString(*text);
}

bool BaseControlEMF::SetValueToPreferenceWithPrinterSettings() {
  if (ctrlDataAccessInfoPtr == nullptr || ctrlDataAccessInfoPtr->preferenceKey == nullptr) return true;
  if (!HasBlocks()) return false;
  // Unlike SetValueToPreference, this path stores into the print settings and has no system
  // version check.
  if (!MayWritePreference()) return true;
  std::string text;
  if (!ConvertToPreferenceString(&text)) return false;
  return SetPreferenceToPrintSettings(CurrentSettings(), ctrlDataAccessInfoPtr->preferenceKey, text);
}

bool BaseControlEMF::GetValueFromPreferenceWithPrinterSettings() {
  if (ctrlDataAccessInfoPtr == nullptr || ctrlDataAccessInfoPtr->preferenceKey == nullptr) return true;
  if (!HasBlocks()) return false;
  const std::optional<std::string> text =
      GetPreferenceFromPrintSettings(CurrentSettings(), ctrlDataAccessInfoPtr->preferenceKey);
  if (!text) return false;
  return ConvertFromPreferenceString(*text);
}

bool BaseControlEMF::SetValueToTicket(PrintSettings* settings, bool lock, std::span<const int> encryptTags) {
  // Without a widget the ID is -1, and the ControlPtr check keeps such a control off the encrypted
  // path.
  const int tag = ControlId();
  for (int t : encryptTags) {
    if (ControlPtr != nullptr && t == tag) return SetValueToTicketWithXSPEnc(settings, lock);
  }
  // Calls the two-argument overload, not this one again.
  return SetValueToTicket(settings, lock);
}

bool BaseControlEMF::SetValueToTicketWithXSPEnc(PrintSettings* settings, bool lock) {
  if (ctrlDataAccessInfoPtr == nullptr || ctrlDataAccessInfoPtr->ticketKey == nullptr) return false;
  std::string value;
  if (!ConvertToTickectData(&value)) return false;
  std::string stored;
  // An empty value skips encoding and is written as an empty text.
  if (!value.empty()) {
    const int code = kq::credential::EncodeStoragePasswordText(reinterpret_cast<const unsigned char*>(value.data()),
                                                               value.size(), &stored);
    // A non-zero code from the encoder is logged to stderr and aborts without touching the
    // settings.
    if (code != 0) {
      fprintf(stderr, "##Plugin debug## SetValueToTicketWithXSPEnc encode fail: %d \n", code);
      return false;
    }
  }
  // IsOutputNullToTicket writes an empty value in place of the encoded one.
  if (IsOutputNullToTicket()) stored.clear();
  // The settings writer reports success as 0.
  return SetValueToSettingsWithTicketKeyAndLock(stored.c_str(), settings, ctrlDataAccessInfoPtr->ticketKey, lock) == 0;
}

bool BaseControlEMF::SetValueToTicket(PrintSettings* settings, bool lock) {
  if (ctrlDataAccessInfoPtr == nullptr || ctrlDataAccessInfoPtr->ticketKey == nullptr) return false;
  std::string value;
  if (!ConvertToTickectData(&value)) return false;
  // The cut uses the unescaped text, so the escaped ticket text may be longer than
  // kValueTextLimit.
  value.resize(kq::text::Utf8CutLength(value, kValueTextLimit));
  std::string text = IsOutputNullToTicket() ? std::string() : TicketText(value);
  return SetValueToSettingsWithTicketKeyAndLock(text.c_str(), settings, ctrlDataAccessInfoPtr->ticketKey, lock) == 0;
}

void BaseControlEMF::RunReactions() {
  // The reactions compare the widget with the UI block, so they must run before GetValueFromUI
  // refreshes it.
  DoControlUpdateConstrain();
  DoSelfUpdate();
  DoControlHideConstrain();
  DoControlConstrain();
}

bool BaseControlEMF::UIEventHandler() {
  RunReactions();
  return true;
}

// The same four steps, without what a subclass adds for a user's action.
bool BaseControlEMF::SimulationUIEventHandler() {
  RunReactions();
  return true;
}

ControlIdList BaseControlEMF::Entry(ConstrainTable table, int index) {
  // Negative or too large indexes give an empty list instead of reading past the table.
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return {};
  return table[static_cast<size_t>(index)];
}

void BaseControlEMF::RunUpdateStep(int number) {
  if (ctrlConstrainControlArray == nullptr || ctrlParentPanelPtr == nullptr) return;
  // A negative array number is treated as row 0 of the update table.
  for (int32_t id : Entry(ctrlConstrainControlArray->update, number < 0 ? 0 : number)) {
    // IDs the owner has no control for are skipped.
    if (BaseControlEMF* c = ctrlParentPanelPtr->GetPanelControl(id)) c->Update();
  }
}

void BaseControlEMF::DoControlUpdateConstrain() { RunUpdateStep(GetCurrentControlArrayNumber()); }

namespace {
template <typename F>
void ForEachListed(ControlOwner* owner, ControlIdList ids, F f) {
  // Without an owner the listed controls cannot be found, so nothing happens.
  if (owner == nullptr) return;
  for (int32_t id : ids) {
    if (BaseControlEMF* c = owner->GetPanelControl(id)) f(*c);
  }
}
}  // namespace

void BaseControlEMF::HideControlConstrains(ControlIdList ids) {
  ForEachListed(ctrlParentPanelPtr, ids, [](BaseControlEMF& c) { c.Hide(); });
}
void BaseControlEMF::ShowControlConstrains(ControlIdList ids) {
  ForEachListed(ctrlParentPanelPtr, ids, [](BaseControlEMF& c) { c.Show(); });
}
void BaseControlEMF::DisableControlConstrains(ControlIdList ids) {
  ForEachListed(ctrlParentPanelPtr, ids, [](BaseControlEMF& c) { c.Disable(); });
}
void BaseControlEMF::EnableControlConstrains(ControlIdList ids) {
  ForEachListed(ctrlParentPanelPtr, ids, [](BaseControlEMF& c) { c.Enable(); });
}

void BaseControlEMF::HideControlConstrains() {
  const int n = GetCurrentControlArrayNumber();
  // A negative array number means no row, so nothing is hidden.
  if (ctrlConstrainControlArray != nullptr && n >= 0) HideControlConstrains(Entry(ctrlConstrainControlArray->hide, n));
}
void BaseControlEMF::ShowControlConstrains() {
  const int n = GetCurrentControlArrayNumber();
  // Show reads the hide table too, undoing what HideControlConstrains did for the same row.
  if (ctrlConstrainControlArray != nullptr && n >= 0) ShowControlConstrains(Entry(ctrlConstrainControlArray->hide, n));
}
void BaseControlEMF::DisableControlConstrains() {
  const int n = GetCurrentControlArrayNumber();
  if (ctrlConstrainControlArray != nullptr && n >= 0)
    DisableControlConstrains(Entry(ctrlConstrainControlArray->disable, n));
}
void BaseControlEMF::EnableControlConstrains() {
  const int n = GetCurrentControlArrayNumber();
  // Enable reads the disable table, undoing DisableControlConstrains for the same row.
  if (ctrlConstrainControlArray != nullptr && n >= 0)
    EnableControlConstrains(Entry(ctrlConstrainControlArray->disable, n));
}

// Drops every constraint at once: counters go to zero and the widget is enabled and shown, unless
// the control is absent.
void BaseControlEMF::ResetStatus() {
  ctrlConstrainCount = 0;
  ctrlHideCount = 0;
  if (ControlPtr != nullptr) {
    ControlPtr->SetEnabled(true);
    ControlPtr->SetHidden(absent_);
  }
}

void BaseControlEMF::SetAbsent() {
  absent_ = true;
  // Counters are kept; Show, ResetStatus and PPDCtrlShow all restore the hidden state from
  // absent_, so the widget stays hidden.
  if (ControlPtr != nullptr) ControlPtr->SetHidden(true);
}

bool BaseControlEMF::setExternalValueToData(const void* value, size_t size, int valueType) {
  // An empty data block means the control was never initialised, so outside values are refused.
  if (value == nullptr || dataBlk_.empty()) return false;
  if (valueType == kExternalNumber) {
    if (size < sizeof(int32_t)) return false;
    int32_t v = 0;
    std::memcpy(&v, value, sizeof v);
    // A data block shorter than 4 bytes ignores the number, yet the call still reports success.
    SetDataValue(v);
    return true;
  }
  if (valueType == kExternalBytes) {
    // The block is resized to 256 zero bytes and at most 255 are copied, so the text always keeps
    // a terminating zero; a 300-byte input is cut to 255 bytes.
    dataBlk_.assign(kTextBlockSize, 0);
    std::memcpy(dataBlk_.data(), value, std::min(size, kTextBlockSize - 1));
    return true;
  }
  return false;
}

void BaseControlEMF::Disable() {
  // Every Disable needs a matching Enable; two Disables and one Enable leave the count at 1 and
  // the widget disabled.
  ++ctrlConstrainCount;
  if (ControlPtr != nullptr) ControlPtr->SetEnabled(false);
}

void BaseControlEMF::Enable() {
  if (ctrlConstrainCount <= 0) return;  // nothing disabled it
  // The widget is enabled only when the last constraint is released.
  if (--ctrlConstrainCount == 0 && ControlPtr != nullptr) ControlPtr->SetEnabled(true);
}

void BaseControlEMF::Hide() {
  ++ctrlHideCount;
  if (ControlPtr != nullptr) ControlPtr->SetHidden(true);
}

void BaseControlEMF::Show() {
  if (ctrlHideCount <= 0) return;  // nothing hid it
  // When the last Hide is undone, the widget still stays hidden if the control is absent.
  if (--ctrlHideCount == 0 && ControlPtr != nullptr) ControlPtr->SetHidden(absent_);
}

// PPDCtrlShow and PPDCtrlHide set the widget directly and leave the hide counter as it is.
void BaseControlEMF::PPDCtrlShow() {
  if (ControlPtr != nullptr) ControlPtr->SetHidden(absent_);
}

void BaseControlEMF::PPDCtrlHide() {
  if (ControlPtr != nullptr) ControlPtr->SetHidden(true);
}

void BaseControlEMF::RequestControlAction() {
  UIEventHandler();
  GetValueFromUI();
}

// The base view carries only the widget; subclasses add their title key.
api::ControlView BaseControlEMF::View() const {
  api::ControlView v;
  v.widget = ControlPtr;
  return v;
}

}  // namespace kq::pde
