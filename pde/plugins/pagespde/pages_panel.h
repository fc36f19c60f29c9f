// The special pages panel: the summary of the job's covers, inserted sheets
// and exception pages, the buttons that change it, and the three editors.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pde/framework/panels/principal.h"
#include "pde/framework/panels/print_panel.h"
#include "summary_control.h"

namespace kq::pde::pagespde {

class SPAddCoversWndEMF;
class SPAddInsertWndEMF;
class SPAddExceptionWndEMF;
class SPCustomSizeWndEMF;
class SPAdvSeleWndEMF;
class SPSubMenuListCtrlEMF;

// The variant named by QZXSpecialPagesSettings: "layout-help".
struct PagesVariant {
  std::string name;        // "Default00"
  std::string helpSuffix;  // "00"
  std::string LayoutName() const { return "QZSpecialPages_" + name; }
  std::string HelpPage() const { return "PagesMain_" + helpSuffix; }
};

class SpecialPagesPDEkvq27 : public PrintPanelEMF {
 public:
  SpecialPagesPDEkvq27(api::HostCallback* callback, const Bundle* bundle, PagesVariant variant);
  ~SpecialPagesPDEkvq27() override;

  std::string panelName() override;
  void CreatePanel(InterfaceWindow* window) override;
  bool saveValuesAndReturnError() override;
  std::optional<api::SummaryInfo> summaryInfo() override { return std::nullopt; }

  SPSummaryScrollViewCtrl* Summary() const { return summary_; }
  const PagesVariant& Variant() const { return variant_; }
  // Each button's state from the list and the selection.
  void UpdateButtons();
  // Edit and double-click: the editor of the selected records' kind.
  void EditSelected();
  // Saves the list and the selection for undo.
  void toMakeChange();
  // The custom-size and advanced paper windows, for one paper selection.
  void OpenCustomSize(SPSubMenuListCtrlEMF& paper);
  void OpenAdvanced(SPSubMenuListCtrlEMF& paper);

 protected:
  std::string Kind() const override;
  std::string InterfaceName() const override { return variant_.LayoutName(); }
  bool LoadValues() override;
  void WriteValues() override;

 private:
  void AddButton(InterfaceWindow* window, int tag, const char* key, std::function<void()> action);
  void AddWindows();
  // Asks for confirmation of a deletion; on yes saves for undo.
  bool sureToMakeChange(const char* messageKey);
  void Undo();
  bool Mailbox() const;

  PagesVariant variant_;
  std::string helpPage_;
  SPSummaryScrollViewCtrl* summary_ = nullptr;
  SPAddCoversWndEMF* covers_ = nullptr;
  SPAddInsertWndEMF* inserts_ = nullptr;
  SPAddExceptionWndEMF* exceptions_ = nullptr;
  SPCustomSizeWndEMF* customSize_ = nullptr;
  SPAdvSeleWndEMF* advanced_ = nullptr;
  std::optional<SpecialPageList> backup_;
  std::vector<int> backupSelection_;
};

class SpecialPagesPDEPluginkvq27 : public PDEPluginBase {
 protected:
  std::vector<std::unique_ptr<api::Panel>> PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                     const Bundle* bundle) override;
};

}  // namespace kq::pde::pagespde
