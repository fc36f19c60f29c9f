// What the three special pages editors share: the panel they work for, the
// controls they are built from (labels, lists, text fields, paper
// selections, description views) and their opening, OK and restore.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "pde/framework/controls/little_array.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/controls/text_edit.h"
#include "pde/framework/panels/popup_window.h"
#include "paper_selection.h"

namespace kq::pde::pagespde {

class SpecialPagesPDEkvq27;
class SPSummaryScrollViewCtrl;

// A list whose change runs `onChange`; its value is the shown position.
class SPListCtrlEMF : public PopupControlEMF {
 public:
  bool UIEventHandler() override {
    if (onChange) onChange();
    return true;
  }
  // The position shown, from 1.
  int Position() const { return ControlPtr != nullptr ? ControlPtr->SelectedRow() + 1 : 0; }
  void Select(int position) { ShowValue(position); }
  void SetItemEnabled(int position, bool on) {
    if (ControlPtr != nullptr) ControlPtr->SetItemEnabled(position - 1, on);
  }
  void SetItemHidden(int position, bool hidden) {
    if (ControlPtr != nullptr) ControlPtr->SetItemHidden(position - 1, hidden);
  }
  bool IsItemEnabled(int position) const {
    return ControlPtr != nullptr && ControlPtr->IsItemEnabled(position - 1);
  }
  std::function<void()> onChange;
};

// A text field whose typed text runs `onChange`.
class SPTextCtrlEMF : public TextEditCtrlEMF {
 public:
  bool UIEventHandler() override {
    if (onChange) onChange();
    return true;
  }
  std::string Shown() const { return ControlPtr != nullptr ? ControlPtr->StringValue() : ""; }
  void Show(const std::string& text) {
    if (ControlPtr != nullptr) ControlPtr->SetStringValue(text);
  }
  // No check of its own at OK: the editor validates the page lists.
  bool InvalidateData() override { return true; }
  std::function<void()> onChange;
};

// A stepper whose change runs `onChange`.
class SPStepperCtrlEMF : public LittleArrayEMF {
 public:
  bool UIEventHandler() override {
    if (onChange) onChange();
    return true;
  }
  std::function<void()> onChange;
};

class SPEditorWndEMF : public PopupWinInPanelEMF {
 public:
  void SetPanel(SpecialPagesPDEkvq27* panel) { panel_ = panel; }
  // Opens the editor with the title of the summary's status (add or edit),
  // loads it (Load) and runs it.
  int OpenEditor();
  bool Accept() override;
  void RestoreDefaults() override { Defaults(); }

 protected:
  // Loads the controls for an opening.
  virtual void Load() = 0;
  // OK: validates, changes the summary; false keeps the window open.
  virtual bool OnOK() = 0;
  virtual void Defaults() = 0;
  virtual const char* TitleKey(bool editing) const = 0;
  // Refreshes the conflict marks and the description views.
  virtual void Refresh() {}
  void ApplyWindowRules() override { Load(); }

  SPSummaryScrollViewCtrl* Summary() const;
  // An alert of the panel's table with one OK button.
  void Warn(const char* key, std::vector<std::string> args = {});

  // Control builders of the layouts.
  void AddLabel(InterfaceWindow* window, int tag, const char* key);
  StaticTextEditControlEMF* AddView(InterfaceWindow* window, int tag);
  SPListCtrlEMF* AddList(InterfaceWindow* window, int tag, const ListIniData* ini);
  SPTextCtrlEMF* AddText(InterfaceWindow* window, int tag, const TextEditIniData* ini, const TextEditFilterData* filter);
  SPSubMenuListCtrlEMF* AddPaper(InterfaceWindow* window, int tag);
  void ShowText(StaticTextEditControlEMF* view, const std::string& text);
  // The window buttons, Help opening the help family's page of the
  // panel's variant ("PagesCover" → "PagesCover_00.htm").
  void AddButtons(InterfaceWindow* window, WindowButtonsData buttons, const char* helpFamily);

  SpecialPagesPDEkvq27* panel_ = nullptr;
  std::string helpPage_;
};

// The page-list field's filter: digits, ",", "-" and blanks, 99 at most.
extern const TextEditIniData kPageListIni;
extern const TextEditFilterData kPageListFilter;

}  // namespace kq::pde::pagespde
