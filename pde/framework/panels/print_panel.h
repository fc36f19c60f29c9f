// A plug-in panel as the host sees it: the host operations every panel
// shares (opening, committing, writing, summaries), on top of the panel base.
// Plug-ins derive their panels from it and supply the kind, the interface
// description and the controls.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pde/api/panel.h"
#include "pde/framework/panels/base_print_panel.h"
#include "pde/framework/panels/popup_window.h"
#include "pde/framework/ppd/xppd.h"

namespace kq::pde {

class PrintPanelEMF : public BasePrintPanelEMF, public api::Panel {
 public:
  // `bundle` is the plug-in's bundle (kept by its principal object).
  PrintPanelEMF(api::HostCallback* callback, const Bundle* bundle);

  std::string panelName() override;
  std::string panelKind() override { return Kind(); }
  bool panelView() override;
  std::vector<std::string> supportedPPDOptionKeys() override;
  void willShow() override { Open(); }
  bool shouldHide() override { return true; }
  bool restoreValuesAndReturnError() override { return SimulationOpenPDE(); }
  bool shouldPrint() override;
  bool saveValuesAndReturnError() override;
  std::optional<api::SummaryInfo> summaryInfo() override;
  void PPDOptionKeyValueDidChange(std::string_view, std::string_view) override {}
  // With a Help button: shows its page; false when help was shown.
  bool shouldShowHelp() override;

  std::optional<std::string> WindowTitleKey() const override { return std::nullopt; }
  std::optional<std::string> WindowTitle() const override { return std::nullopt; }
  std::vector<api::ControlView> Controls() const override { return ControlViews(); }

  // The opening sequence run by restoreValuesAndReturnError and, on first
  // use, by shouldPrint. False only when registering the help book failed.
  bool SimulationOpenPDE();

  bool IsFirstInitialization() const { return firstInit_; }
  bool WrittenByPrint() const { return writtenByPrint_; }

 protected:
  // The panel's constant kind.
  virtual std::string Kind() const = 0;
  // Name of the interface description and of the panel's window in it.
  virtual std::string InterfaceName() const = 0;
  virtual std::string PanelWindowName() const { return InterfaceName(); }
  // The PPD keywords the panel shows itself.
  virtual std::vector<std::string> ShownPPDKeys() const { return {}; }
  // Tags of the controls whose ticket values are encrypted.
  virtual std::span<const int> EncryptedTags() const { return {}; }
  // Loads the values when the panel opens.
  virtual bool LoadValues() { return GetValueFromPreset(); }
  // Writes every value to the print settings, unlocked.
  virtual void WriteValues();
  // Takes the dialog's extended constraint map of the current PPD (built
  // over every option by the first panel that asks).
  void EnsureConstraintMap();

  bool firstInit_ = true;
  bool writtenByPrint_ = false;
  bool viewLoaded_ = false;
};

// The extended constraint map of `ppd` over every option of it.
std::shared_ptr<const XPPDMap> BuildDialogConstraintMap(ppd_file_t* ppd);

}  // namespace kq::pde
