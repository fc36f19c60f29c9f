// The test plug-in's panel: one control of every kind (a paged group box, a
// pull-down with sub-menus, an alert and a file button among them), an
// installable-option rule, and a sub-window with OK, Cancel and Restore
// buttons, so the framework is proved before the real panels exist.
#pragma once
#include <string>

#include "pde/framework/controls/static_text.h"
#include "pde/framework/controls/text_edit.h"
#include "pde/framework/panels/principal.h"
#include "pde/framework/panels/print_panel.h"

namespace kq::pde::testpde {

// A text field that reads its ticket value back (escaped form decoded).
class TicketTextEditCtrl : public TextEditCtrlEMF {
 public:
  bool GetValueToPreset() override { return GetTextValueToPreset(); }
};

// A password field: its ticket value is stored encrypted, so reading it back
// decrypts it.
class PasswordTextEditCtrl : public TextEditCtrlEMF {
 public:
  bool GetValueToPreset() override;
};

class TestWindowkvq27 : public PopupWinInPanelEMF {
 public:
  // Creates the sub-window's controls in `window`.
  void Build(InterfaceWindow* window);
};

class TestPDEkvq27 : public PrintPanelEMF {
 public:
  using PrintPanelEMF::PrintPanelEMF;
  void CreatePanel(InterfaceWindow* window) override;
  // The sub-window (null before the panel was created).
  TestWindowkvq27* Window() const { return window_; }

 protected:
  std::string Kind() const override;
  std::string InterfaceName() const override { return "TestPanel"; }
  std::vector<std::string> ShownPPDKeys() const override;
  std::span<const int> EncryptedTags() const override;

 private:
  void AddPpdControls(InterfaceWindow* window);
  void AddKindControls(InterfaceWindow* window);
  TestWindowkvq27* window_ = nullptr;
};

class TestPDEPluginkvq27 : public PDEPluginBase {
 protected:
  std::vector<std::unique_ptr<api::Panel>> PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                     const Bundle* bundle) override;
};

}  // namespace kq::pde::testpde
