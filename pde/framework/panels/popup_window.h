// A modal sub-window of a panel: opened by a set-up button, run modally
// through the host until an OK or Cancel button of the plug-in ends it.
#pragma once
#include <optional>
#include <string>

#include "pde/api/window.h"
#include "pde/framework/panels/base_print_panel.h"

namespace kq::pde {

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
  // Reloads the controls from their initial data and runs the window
  // modally; answers the code the window ended with.
  int ActivateWindow();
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
  // The translated title shown.
  const std::string& WindowTitle() const { return windowTitle_; }

  std::optional<std::string> WindowTitleKey() const override { return winTitleTextRef; }
  std::vector<api::ControlView> Controls() const override { return ControlViews(); }

 protected:
  std::optional<std::string> winTitleTextRef;
  ppd_file_t* currentPPD = nullptr;
  bool isActived = false;
  std::string windowTitle_;
};

}  // namespace kq::pde
