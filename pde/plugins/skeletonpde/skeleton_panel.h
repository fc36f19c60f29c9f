// The skeleton panel: a list bound to a PPD option with its title, a check
// box that writes a driver setting to the print settings, the version and
// a Help button. Copy it to start a panel (pde/plugins/README.md).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pde/framework/controls/check_box.h"
#include "pde/framework/panels/principal.h"
#include "pde/framework/panels/print_panel.h"

namespace kq::pde::skeletonpde {

class SkeletonPDEkvq27 : public PrintPanelEMF {
 public:
  using PrintPanelEMF::PrintPanelEMF;
  void CreatePanel(InterfaceWindow* window) override;
  // The list's line, then the check box's, for the values shown.
  void GetSummaryText(api::SummaryInfo& summary) override;

 protected:
  std::string Kind() const override;
  std::string InterfaceName() const override { return "Skeleton"; }
  std::vector<std::string> ShownPPDKeys() const override;

 private:
  CheckBoxEMF* check_ = nullptr;
};

class SkeletonPDEPluginkvq27 : public PDEPluginBase {
 protected:
  // The panel, for a PPD that asks for it.
  std::vector<std::unique_ptr<api::Panel>> PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                     const Bundle* bundle) override;
};

}  // namespace kq::pde::skeletonpde
