/*
 * Owns a panel's controls, its installable-option controls, its sub-windows, radio groups and
 * counted rules, each held by unique_ptr, and runs operations over them in a fixed order: controls
 * first, then sub-windows. Sub-windows get the same session, settings, map and preferences passed
 * down, and they look up services and interface descriptions through their parent. Setup runs
 * InitializeUserPane once the controls are added. Loads then go through the preset or preference
 * readers, and writes go through the ticket or preference writers.
 */
#include "pde/framework/panels/base_print_panel.h"

#include "pde/framework/panels/popup_window.h"
#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/store/settings_store.h"
#include "pde/framework/util/help.h"

namespace kq::pde {
namespace {

// The headless platform is built on the first call and reused. It backs Services only when there
// is neither a callback object nor a parent.
const PlatformServices& FallbackServices() {
  static const std::unique_ptr<Platform> platform = Platform::Headless();
  return platform->Services();
}

}  // namespace

BasePrintPanelEMF::~BasePrintPanelEMF() = default;

void BasePrintPanelEMF::terminate() {
  // Clearing the vectors destroys the owned controls, sub-windows, groups and rules, so pointers
  // handed out by GetPanelControl, AdoptRadioGroup or AddRule stop being valid.
  fCtrlGroupArray.clear();
  fCtrlInstallableGroupArray.clear();
  fWindowGroupArray.clear();
  radioGroups_.clear();
  rules_.clear();
  buttons_.reset();
  currentPrintString.clear();
}

void BasePrintPanelEMF::CreatePanel(InterfaceWindow* window) {
  // Reusing a panel therefore drops every control of the previous window before the new window is
  // stored.
  terminate();
  windowRef = window;
  AllGroupNameStrArray.clear();
  GeneralGroupOptionArray.clear();
  isRegistPrintEvent = false;
}

int BasePrintPanelEMF::Open() {
  // Every control is opened whatever it returns. Sub-windows stop at the first nonzero result, and
  // the panel answers 0 in every case.
  for (auto& c : fCtrlGroupArray) c->Open();
  for (auto& w : fWindowGroupArray) {
    if (w->Open() != 0) break;
  }
  return 0;
}

int BasePrintPanelEMF::Close() {
  for (auto& c : fCtrlGroupArray) c->Close();
  for (auto& w : fWindowGroupArray) {
    if (w->Close() != 0) break;
  }
  return 0;
}

void BasePrintPanelEMF::GetSummaryText(api::SummaryInfo& summary) {
  for (auto& c : fCtrlGroupArray) c->GetSummaryText(summary);
  for (auto& w : fWindowGroupArray) w->GetSummaryText(summary);
}

bool BasePrintPanelEMF::InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd) {
  // The order is fixed: the bundle is stored, controls are initialized, then their targets and
  // actions are set. Sub-windows follow, and the installable constraints from the PPD come last.
  pdeBundleRef = bundle;
  InitializeUserPaneControl(bundle, ppd);
  SetControlEventHandler();
  InitilaizeChildWindow(bundle, ppd);
  ConstrainPanelControlFromPPD(ppd);
  return true;
}

void BasePrintPanelEMF::InitializeUserPaneControl(const Bundle* bundle, ppd_file_t* ppd) {
  for (auto& c : fCtrlGroupArray) c->InitializeCtrl(bundle, ppd);
}

void BasePrintPanelEMF::InitilaizeChildWindow(const Bundle* bundle, ppd_file_t* ppd) {
  for (auto& w : fWindowGroupArray) w->InitializeUserPane(bundle, ppd);
}

void BasePrintPanelEMF::SetControlEventHandler() {
  for (auto& c : fCtrlGroupArray) c->setTargetandAction();
}

void BasePrintPanelEMF::ConstrainPanelControlFromPPD(ppd_file_t* ppd) {
  for (auto& c : fCtrlInstallableGroupArray) c->ConstrainPanelControlFromPPD(ppd);
}

void BasePrintPanelEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  for (auto& c : fCtrlGroupArray) c->UpdateConflictsPanelControlFromPPD(ppd);
}

bool BasePrintPanelEMF::SetCurrentPrinterString(PrintSession* session) {
  // The session is stored even when the identifier cannot be built. In that case
  // currentPrintString keeps its old value and sub-windows are not told.
  currentPrintSession = session;
  std::string id;
  if (SetPrinterString(session, &id) != 0) return false;
  currentPrintString = id;
  bool ok = true;
  // The call is placed before && ok so that every sub-window is updated even after one has failed.
  for (auto& w : fWindowGroupArray) ok = w->SetCurrentPrinterString(session) && ok;
  return ok;
}

bool BasePrintPanelEMF::SetCurrentPrintSettings(PrintSettings* settings, ppd_file_t* ppd, api::HostCallback* callback,
                                                PrintSession* session) {
  // All four references are stored before the identifier is built, so they stay set when this
  // returns false early.
  m_pSettings = settings;
  m_ptCurrentPPD = ppd;
  m_pPDECallbackObj = callback;
  currentPrintSession = session;
  std::string id;
  if (SetPrinterString(session, &id) != 0) return false;
  currentPrintString = id;
  bool ok = true;
  for (auto& w : fWindowGroupArray) ok = w->SetCurrentPrintSettings(settings, ppd, callback, session) && ok;
  return ok;
}

BaseControlEMF* BasePrintPanelEMF::GetPanelControl(int id) {
  // The search order is regular controls, then installable ones, then each sub-window recursively.
  // Controls without a widget are skipped, and the first match wins when ids repeat.
  for (auto& c : fCtrlGroupArray) {
    if (c->GetControlPtr() != nullptr && c->ControlId() == id) return c.get();
  }
  for (auto& c : fCtrlInstallableGroupArray) {
    if (c->GetControlPtr() != nullptr && c->ControlId() == id) return c.get();
  }
  for (auto& w : fWindowGroupArray) {
    if (BaseControlEMF* c = w->GetPanelControl(id)) return c;
  }
  return nullptr;
}

int BasePrintPanelEMF::RunTimeAddNewControl(std::unique_ptr<BaseControlEMF> control) {
  // The previous count is the index the control takes: an empty list answers 0 and puts the
  // control at 0. The same number comes back when the control is released instead of kept.
  const int previous = static_cast<int>(fCtrlGroupArray.size());
  if (control == nullptr || control->GetControlPtr() == nullptr) return previous;  // released
  control->SetParenetPanel(this);
  fCtrlGroupArray.push_back(std::move(control));
  return previous;
}

int BasePrintPanelEMF::RunTimeAddNewInstallableControl(std::unique_ptr<BaseControlEMF> control) {
  const int previous = static_cast<int>(fCtrlInstallableGroupArray.size());
  // Unlike regular controls, installable ones are kept without a widget.
  if (control == nullptr) return previous;
  control->SetParenetPanel(this);
  fCtrlInstallableGroupArray.push_back(std::move(control));
  return previous;
}

int BasePrintPanelEMF::RunTimeAddNewWindow(std::unique_ptr<PopupWinInPanelEMF> window) {
  const int previous = static_cast<int>(fWindowGroupArray.size());
  if (window == nullptr) return previous;
  window->SetParenetPane(this);
  fWindowGroupArray.push_back(std::move(window));
  return previous;
}

RadioGroupEMF* BasePrintPanelEMF::AdoptRadioGroup(std::unique_ptr<RadioGroupEMF> group) {
  // The pointer returned stays valid until terminate clears the list.
  radioGroups_.push_back(std::move(group));
  return radioGroups_.back().get();
}

CountedRule* BasePrintPanelEMF::AddRule(RuleEffect effect, ControlIdList ids) {
  // Each rule keeps a reference to this panel, so the panel must outlive it.
  rules_.push_back(std::make_unique<CountedRule>(*this, effect, ids));
  return rules_.back().get();
}

void BasePrintPanelEMF::ForgetRules() {
  for (auto& r : rules_) r->Forget();
}

void BasePrintPanelEMF::AddWindowButtons(InterfaceWindow* window, const WindowButtonsData& buttons) {
  // The buttons data is stored before the null-window return, so ShowHelp still finds the book
  // key. The Help action reads buttons_ when clicked, not the argument.
  buttons_ = buttons;
  if (window == nullptr) return;
  struct Role {
    const RoleButtonData& data;
    const char* name;
    std::function<void()> action;
  };
  const Role roles[] = {
      {buttons.ok, "OK", [this] { Accept(); }},
      {buttons.cancel, "Cancel", [this] { Reject(); }},
      {buttons.restore, "Restore", [this] { RestoreDefaults(); }},
      {buttons.help, "Help", [this] { ShowHelp(buttons_ && buttons_->helpPage ? buttons_->helpPage : ""); }},
  };
  for (const Role& role : roles) {
    // A negative tag skips the role. A button whose control ends up without a widget is released
    // by RunTimeAddNewControl.
    if (role.data.tag < 0) continue;
    auto button = std::make_unique<PushButtonEMF>();
    button->CreateControl(window->ViewWithTag(role.data.tag), role.data.titleKey, role.action, role.name);
    RunTimeAddNewControl(std::move(button));
  }
}

bool BasePrintPanelEMF::ShowHelp(std::string_view page) {
  const PlatformServices& services = Services();
  // The call fails without a help viewer, a bundle or a page name. The layout attribute's value,
  // or null, selects the page variant, and the book key falls back to "HelpBookName".
  if (services.helpViewer == nullptr || pdeBundleRef == nullptr || page.empty()) return false;
  const ppd_attr_t* layout = ppdFindAttr_ALT(GetCurrentPPD(), kLayoutSettingsAttribute);
  const std::string shown = HelpPageForLayout(*pdeBundleRef, page, layout != nullptr ? layout->value : nullptr);
  const char* book = buttons_ && buttons_->helpBookKey != nullptr ? buttons_->helpBookKey : "HelpBookName";
  return GotoHelpPage(pdeBundleRef, *services.helpViewer, shown, "", book) == 0;
}

void BasePrintPanelEMF::SetUIDataToIniData() {
  for (auto& c : fCtrlGroupArray) c->SetUIValueToIniData();
  for (auto& w : fWindowGroupArray) w->SetUIDataToIniData();
}

void BasePrintPanelEMF::SetDefaultValueToUI() {
  // Each control shows its default and then simulates its UI event before the next control is
  // reached. Sub-windows are not visited.
  for (auto& c : fCtrlGroupArray) {
    c->SetDefaultValueToUI();
    c->SimulationUIEventHandler();
  }
}

// Reads stop at the first sub-window that refuses; writes reach every
// sub-window and answer whether all succeeded.
bool BasePrintPanelEMF::GetValueFromPreference() {
  for (auto& c : fCtrlGroupArray) {
    // A control that cannot read its preference falls back to its default, and the loop goes on.
    if (!c->GetValueFromPreference()) c->SetControlValueToDefault();
  }
  for (auto& w : fWindowGroupArray) {
    if (!w->GetValueFromPreference()) return false;
  }
  return true;
}

bool BasePrintPanelEMF::GetValueFromPreferenceWithPrinterSettings() {
  for (auto& c : fCtrlGroupArray) {
    if (!c->GetValueFromPreferenceWithPrinterSettings()) c->SetControlValueToDefault();
  }
  for (auto& w : fWindowGroupArray) {
    if (!w->GetValueFromPreferenceWithPrinterSettings()) return false;
  }
  return true;
}

bool BasePrintPanelEMF::SetValueToPreference() {
  // Results of the controls' writes are ignored. Only the sub-windows decide the answer.
  for (auto& c : fCtrlGroupArray) c->SetValueToPreference();
  bool ok = true;
  for (auto& w : fWindowGroupArray) ok = w->SetValueToPreference() && ok;
  return ok;
}

bool BasePrintPanelEMF::SetValueToPreferenceWithPrinterSettings() {
  for (auto& c : fCtrlGroupArray) c->SetValueToPreferenceWithPrinterSettings();
  bool ok = true;
  for (auto& w : fWindowGroupArray) ok = w->SetValueToPreferenceWithPrinterSettings() && ok;
  return ok;
}

bool BasePrintPanelEMF::SetValueToTicket(PrintSettings* settings, bool lock, std::span<const int> encryptTags) {
  // encryptTags is passed unchanged to every control and sub-window.
  for (auto& c : fCtrlGroupArray) c->SetValueToTicket(settings, lock, encryptTags);
  bool ok = true;
  for (auto& w : fWindowGroupArray) ok = w->SetValueToTicket(settings, lock, encryptTags) && ok;
  return ok;
}

bool BasePrintPanelEMF::SetValueToTicket(PrintSettings* settings, bool lock) {
  for (auto& c : fCtrlGroupArray) c->SetValueToTicket(settings, lock);
  bool ok = true;
  for (auto& w : fWindowGroupArray) ok = w->SetValueToTicket(settings, lock) && ok;
  return ok;
}

void BasePrintPanelEMF::ReInitializeUserPaneControl(const Bundle* bundle, ppd_file_t* ppd) {
  // Every control is re-initialized and its status reset before the rules forget, so no rule keeps
  // a stale applied state.
  for (auto& c : fCtrlGroupArray) {
    c->ReInitializeCtrl(bundle, ppd);
    c->ResetStatus();
  }
  ForgetRules();
}

void BasePrintPanelEMF::SetCurrentValueToUI() {
  // Values are set for all controls in one pass before any event is simulated, so each handler
  // runs after the whole panel holds its loaded values.
  for (auto& c : fCtrlGroupArray) c->SetControlValueToUI();
  for (auto& c : fCtrlGroupArray) c->SimulationUIEventHandler();
  for (auto& w : fWindowGroupArray) w->SetCurrentValueToUI();
}

void BasePrintPanelEMF::SetValueFromUIToControl() {
  for (auto& c : fCtrlGroupArray) {
    // A null UI value means nothing was read from the widget, and the control keeps its value.
    if (c->GetValueFromUI() != nullptr) c->SetValueFromUIToControl();
  }
}

ppd_file_t* BasePrintPanelEMF::GetPPDRefFromCurrentPrintSession() {
  // The PPD comes from the callback object only while a session is set, otherwise it is null.
  // ConstrainPanelControlFromPPD receives this null as is.
  if (currentPrintSession == nullptr || m_pPDECallbackObj == nullptr) return nullptr;
  return m_pPDECallbackObj->ppdFile();
}

bool BasePrintPanelEMF::GetValueFromPreset() {
  // A control missing from the preset takes its default. Sub-windows stop at the first failure.
  for (auto& c : fCtrlGroupArray) {
    if (!c->GetValueToPreset()) c->SetControlValueToDefault();
  }
  for (auto& w : fWindowGroupArray) {
    if (!w->GetValueFromPreset()) return false;
  }
  return true;
}

void BasePrintPanelEMF::ResetControlStatus() {
  // Controls without a widget keep their status. Sub-windows are reset before constraints are
  // applied again from the session's PPD.
  for (auto& c : fCtrlGroupArray) {
    if (c->GetControlPtr() != nullptr) c->ResetStatus();
  }
  ForgetRules();
  for (auto& w : fWindowGroupArray) w->ResetControlStatus();
  ConstrainPanelControlFromPPD(GetPPDRefFromCurrentPrintSession());
}

void BasePrintPanelEMF::ResetCurrentControlStatus() {
  // Unlike ResetControlStatus, sub-windows are left as they are.
  for (auto& c : fCtrlGroupArray) {
    if (c->GetControlPtr() != nullptr) c->ResetStatus();
  }
  ForgetRules();
  ConstrainPanelControlFromPPD(GetPPDRefFromCurrentPrintSession());
}

void BasePrintPanelEMF::SetxppdPtr(std::shared_ptr<const XPPDMap> map) {
  // The same shared map is handed to every sub-window.
  xppd = map;
  for (auto& w : fWindowGroupArray) w->SetxppdPtr(map);
}

void BasePrintPanelEMF::setPreferDictionary(std::shared_ptr<PreferenceMap> user,
                                            std::shared_ptr<PreferenceMap> anyUser) {
  preferenceDictionaryRef = user;
  preferenceDictionaryAnyUserRef = anyUser;
  for (auto& w : fWindowGroupArray) w->setPreferDictionary(user, anyUser);
}

const PlatformServices& BasePrintPanelEMF::Services() {
  // The lookup chain is the callback object, then the parent panel, then the headless fallback.
  if (m_pPDECallbackObj != nullptr) return m_pPDECallbackObj->platform();
  if (pParentPane != nullptr) return pParentPane->Services();
  return FallbackServices();
}

InterfaceWindow* BasePrintPanelEMF::loadNibNamed(std::string_view descriptionName, std::string_view windowName) {
  // Sub-windows load through the top panel, so one loaded description serves all of them. A panel
  // without a parent loads the description when topLevelObjs is empty and keeps it.
  if (pParentPane != nullptr) return pParentPane->loadNibNamed(descriptionName, windowName);
  if (!topLevelObjs) topLevelObjs = LoadInterfaceDescription(pdeBundleRef, descriptionName);
  return topLevelObjs ? topLevelObjs->Window(windowName) : nullptr;
}

HeadlessWidget* BasePrintPanelEMF::ViewWithTag(int tag) const {
  return windowRef != nullptr ? windowRef->ViewWithTag(tag) : nullptr;
}

std::vector<api::ControlView> BasePrintPanelEMF::ControlViews() const {
  // Only regular controls appear here. Installable controls and sub-window controls are left out.
  std::vector<api::ControlView> views;
  for (const auto& c : fCtrlGroupArray) views.push_back(c->View());
  return views;
}

}  // namespace kq::pde
