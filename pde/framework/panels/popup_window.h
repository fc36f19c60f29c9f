// A modal sub-window of a panel: opened by a set-up button, run modally
// through the host until its OK or Cancel button ends it.
#pragma once
#include <optional>
#include <string>

#include "pde/api/window.h"
#include "pde/framework/panels/base_print_panel.h"
#include "pde/framework/ppd/saved_marks.h"

namespace kq::pde {

// Codes a sub-window's run ends with.
inline constexpr int kWindowRejected = 0;
inline constexpr int kWindowAccepted = 1;

class PopupWinInPanelEMF : public BasePrintPanelEMF, public api::WindowView {
 public:
  // CreatePanel with the window; keeps the title key; not activated.
  void PopupWinInPanel(InterfaceWindow* window, const char* titleKey);

  // Sets the string table from the PPD when not yet set, the title, the
  // controls, the stored bundle and PPD, and the controls' actions.
  bool InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd) override;
  // Re-initialises the controls (each followed by ResetStatus), the title
  // and the actions with the stored bundle and PPD.
  void ReInitializeUserPane();
  // Opens the window: re-initialises its controls, loads their initial
  // data, shows the values, lets the PPD-bound controls show the PPD's
  // marks (Open), keeps those marks for Reject, applies the window's own
  // rules (ApplyWindowRules) and runs it modally. Answers the code the
  // window ended with (kWindowAccepted, kWindowRejected, or the host's code
  // for a window abandoned).
  int ActivateWindow();
  // OK: reads every control, validates each in order (the first that fails
  // shows its alert and keeps the window open: false), commits, marks the
  // window confirmed and ends it with kWindowAccepted.
  bool Accept() override;
  // Cancel: puts back the PPD marks kept when the window opened and ends it
  // with kWindowRejected; uncommitted values are shown afresh next time.
  void Reject() override;
  void ReleaseWindow() {}
  // Ends the modal run with `code`.
  void DeactivateWindow(int code = 0);
  void InitializeUserPaneTitle();
  void ReInitializeUserPaneTitle() { InitializeUserPaneTitle(); }
  // Reads every control that has a widget.
  void SycValueFromUI();
  // Stores both dictionaries and hands them down.
  void setPreferDictionary(std::shared_ptr<PreferenceMap> user, std::shared_ptr<PreferenceMap> anyUser) override;
  bool IsActived() const { return isActived; }
  void ChangeActivedStatus() { isActived = true; }
  void ChangeActivedStatus(bool active) { isActived = active; }
  // The owning panel's printer identifier.
  std::string GetCurrentPrinterString() override;
  std::optional<std::string> WindowTitleKey() const override { return winTitleTextRef; }
  std::optional<std::string> WindowTitle() const override {
    return winTitleTextRef ? std::optional(windowTitle_) : std::nullopt;
  }
  std::vector<api::ControlView> Controls() const override { return ControlViews(); }

 protected:
  // The window's own enable and hide rules that no control table holds,
  // applied each time it opens, after its values are shown.
  virtual void ApplyWindowRules() {}

  std::optional<std::string> winTitleTextRef;
  ppd_file_t* currentPPD = nullptr;
  bool isActived = false;
  std::string windowTitle_;
  SavedPPDMarks savedMarks_;
};

}  // namespace kq::pde
