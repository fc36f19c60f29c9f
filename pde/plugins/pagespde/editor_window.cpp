/*
 * Shared base of the special pages editors. OpenEditor picks the add or edit title from the
 * summary's status and activates the window, and Accept lets the subclass's OnOK decide whether
 * the window closes. The builders create a control on the tagged view, hand ownership to
 * RunTimeAddNewControl and return a raw pointer for the editor to keep.
 */
#include "editor_window.h"

#include "pages_panel.h"
#include "pde/framework/controls/message_alert.h"
#include "summary_control.h"

namespace kq::pde::pagespde {

// Four character ranges: digits, comma, hyphen and blank.
constexpr InputFilterData kPageListChars = {4, {{'0', '9'}, {',', ','}, {'-', '-'}, {' ', ' '}}};
const TextEditIniData kPageListIni = {"", "", 0, 99};
const TextEditFilterData kPageListFilter = {{}, kPageListChars, nullptr};

int SPEditorWndEMF::OpenEditor() {
  // Without a summary, the add title is used.
  const bool editing = Summary() != nullptr && Summary()->Status() == kSummaryEditing;
  winTitleTextRef = TitleKey(editing);
  return ActivateWindow();
}

bool SPEditorWndEMF::Accept() {
  // SycValueFromUI runs before OnOK. A false result from OnOK skips the remaining steps and leaves
  // the window open and active.
  SycValueFromUI();
  if (!OnOK()) return false;
  SetValueFromUIToControl();
  ChangeActivedStatus(false);
  DeactivateWindow(kWindowAccepted);
  return true;
}

// Null when SetPanel was not called.
SPSummaryScrollViewCtrl* SPEditorWndEMF::Summary() const { return panel_ != nullptr ? panel_->Summary() : nullptr; }

void SPEditorWndEMF::Warn(const char* key, std::vector<std::string> args) {
  constexpr const char* kButtons[] = {"Alert OK Btn"};
  ShowMessageAlert(this, key, args, kButtons);
}

void SPEditorWndEMF::AddLabel(InterfaceWindow* window, int tag, const char* key) {
  auto label = std::make_unique<StaticTextEditControlEMF>();
  label->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, PreferenceScope::CurrentUser, nullptr, key);
  RunTimeAddNewControl(std::move(label));
}

StaticTextEditControlEMF* SPEditorWndEMF::AddView(InterfaceWindow* window, int tag) {
  auto view = std::make_unique<StaticTextEditControlEMF>();
  view->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, PreferenceScope::CurrentUser, nullptr,
                      nullptr);
  StaticTextEditControlEMF* raw = view.get();
  RunTimeAddNewControl(std::move(view));
  return raw;
}

SPListCtrlEMF* SPEditorWndEMF::AddList(InterfaceWindow* window, int tag, const ListIniData* ini) {
  auto list = std::make_unique<SPListCtrlEMF>();
  list->CreateControl(window->ViewWithTag(tag), ini, nullptr, nullptr, PreferenceScope::CurrentUser);
  SPListCtrlEMF* raw = list.get();
  RunTimeAddNewControl(std::move(list));
  return raw;
}

SPTextCtrlEMF* SPEditorWndEMF::AddText(InterfaceWindow* window, int tag, const TextEditIniData* ini,
                                      const TextEditFilterData* filter) {
  auto text = std::make_unique<SPTextCtrlEMF>();
  text->CreateControl(window->ViewWithTag(tag), ini, nullptr, nullptr, PreferenceScope::CurrentUser, filter);
  SPTextCtrlEMF* raw = text.get();
  RunTimeAddNewControl(std::move(text));
  return raw;
}

SPSubMenuListCtrlEMF* SPEditorWndEMF::AddPaper(InterfaceWindow* window, int tag) {
  auto paper = std::make_unique<SPSubMenuListCtrlEMF>();
  paper->CreateControl(window->ViewWithTag(tag));
  // Every paper change refreshes the editor.
  paper->onChange = [this] { Refresh(); };
  // The custom size and advanced hooks exist only if the panel was set before the build, so
  // SetPanel must be called first.
  if (panel_ != nullptr) {
    paper->openCustom = [this](SPSubMenuListCtrlEMF& p) { panel_->OpenCustomSize(p); };
    paper->openAdvanced = [this](SPSubMenuListCtrlEMF& p) { panel_->OpenAdvanced(p); };
  }
  SPSubMenuListCtrlEMF* raw = paper.get();
  RunTimeAddNewControl(std::move(paper));
  return raw;
}

void SPEditorWndEMF::ShowText(StaticTextEditControlEMF* view, const std::string& text) {
  // A null view is skipped.
  if (view != nullptr) view->SetExternalValueToUI(text.data(), text.size());
}

void SPEditorWndEMF::AddButtons(InterfaceWindow* window, WindowButtonsData buttons, const char* helpFamily) {
  // Kept in a member so the c_str pointer stays valid after this call; "PagesCover" with no panel
  // gives "PagesCover_00.htm". buttons is a by-value copy, so the shared constant keeps its null
  // page.
  helpPage_ = std::string(helpFamily) + "_" + (panel_ != nullptr ? panel_->Variant().helpSuffix : "00") + ".htm";
  buttons.helpPage = helpPage_.c_str();
  AddWindowButtons(window, buttons);
}

}  // namespace kq::pde::pagespde
