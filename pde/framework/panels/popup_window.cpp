/*
 * Drives a panel's modal sub-window through its life: set-up with a window and an optional title
 * key, initialisation against a bundle and PPD, opening, and ending through Accept or Reject.
 * ActivateWindow refreshes the controls and values, saves the marks of every PPD-bound control's
 * keyword, and hands the window to the host's RunModal. Accept and Reject end the run through
 * DeactivateWindow with their own code. ReInitializeUserPane reuses the bundle and PPD stored by
 * InitializeUserPane, so InitializeUserPane must run first.
 */
#include "pde/framework/panels/popup_window.h"

#include "pde/framework/util/localize.h"

namespace kq::pde {

void PopupWinInPanelEMF::PopupWinInPanel(InterfaceWindow* window, const char* titleKey) {
  CreatePanel(window);
  // Reset first so that a call without a title key drops a key kept from an earlier call.
  winTitleTextRef.reset();
  if (titleKey != nullptr) winTitleTextRef = titleKey;
  isActived = false;
}

void PopupWinInPanelEMF::InitializeUserPaneTitle() {
  if (!winTitleTextRef) return;
  // Uses kDefaultStringTable, not the table name that InitializeUserPane takes from the PPD.
  windowTitle_ = TranslateOrMark(pdeBundleRef, *winTitleTextRef, kDefaultStringTable);
}

bool PopupWinInPanelEMF::InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd) {
  // A table name already chosen is kept; the PPD fills it only when it is empty.
  if (!LocalizeTableName) LocalizeTableName = StringTableNameFromPPD(ppd);
  pdeBundleRef = bundle;
  currentPPD = ppd;
  InitializeUserPaneTitle();
  InitializeUserPaneControl(bundle, ppd);
  SetControlEventHandler();
  return true;
}

void PopupWinInPanelEMF::ReInitializeUserPane() {
  ReInitializeUserPaneControl(pdeBundleRef, currentPPD);
  ReInitializeUserPaneTitle();
  SetControlEventHandler();
}

int PopupWinInPanelEMF::ActivateWindow() {
  // Without a window it answers -1 before anything is re-initialised or saved.
  if (windowRef == nullptr) return -1;
  ReInitializeUserPane();
  SetUIDataToIniData();
  SetCurrentValueToUI();
  Open();
  std::vector<std::string> keywords;
  for (const auto& c : fCtrlGroupArray) {
    if (const ppd_option_t* option = c->getPPDOptions()) keywords.emplace_back(option->keyword);
  }
  // Saved after the values are shown and Open has run, so Reject puts back the marks of these
  // keywords as they stood when the window appeared.
  savedMarks_.Save(GetCurrentPPD(), keywords);
  ApplyWindowRules();
  api::HostCallback* host = GetCurrentPDECallbackObj();
  // Without a host it also answers -1, the same as without a window.
  return host != nullptr ? host->RunModal(*this) : -1;
}

bool PopupWinInPanelEMF::Accept() {
  SycValueFromUI();
  for (const auto& c : fCtrlGroupArray) {
    if (!c->InvalidateData()) return false;  // the control showed its alert; the window stays open
  }
  // Commits only once every control has passed, so a control that fails leaves nothing committed.
  SetValueFromUIToControl();
  ChangeActivedStatus();
  DeactivateWindow(kWindowAccepted);
  return true;
}

void PopupWinInPanelEMF::Reject() {
  // The marks are restored before the run ends.
  savedMarks_.Restore(GetCurrentPPD(), GetCurrentPDECallbackObj());
  DeactivateWindow(kWindowRejected);
}

void PopupWinInPanelEMF::DeactivateWindow(int code) {
  if (api::HostCallback* host = GetCurrentPDECallbackObj()) host->EndModal(*this, code);
}

void PopupWinInPanelEMF::SycValueFromUI() {
  for (auto& c : fCtrlGroupArray) {
    if (c->GetControlPtr() != nullptr) c->GetValueFromUI();
  }
}

void PopupWinInPanelEMF::setPreferDictionary(std::shared_ptr<PreferenceMap> user,
                                             std::shared_ptr<PreferenceMap> anyUser) {
  BasePrintPanelEMF::setPreferDictionary(std::move(user), std::move(anyUser));
}

std::string PopupWinInPanelEMF::GetCurrentPrinterString() {
  return pParentPane != nullptr ? pParentPane->GetCurrentPrinterString() : currentPrintString;
}

}  // namespace kq::pde
