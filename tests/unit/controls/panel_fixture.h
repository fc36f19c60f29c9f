// The test plug-in's panel on a headless dialog: a fixture PPD, the test
// bundle, and helpers that play the user on the panel's widgets.
#pragma once
#include <cups/ppd.h>

#include <memory>
#include <string>

#include "common/ppd/ppd_file.h"

#include "pde/framework/controls/headless_widget.h"
#include "pde/host/session/dialog_callback.h"
#include "pde/platform/bundle.h"
#include "test_panel.h"
#include "test_tags.h"

namespace kq::pde::test {

inline std::string FixturePpd(const std::string& name) { return std::string(KQ_FIXTURES_DIR) + "/ppd/" + name; }
inline std::string TestBundleDir() { return std::string(KQ_SOURCE_DIR) + "/tests/plugins/testpde/bundle"; }

// Settings key of the test panel's controls.
inline std::string Key(const char* name) { return std::string("com.korvane.vq.tqa.printsettings.") + name; }

class PanelHarness {
 public:
  explicit PanelHarness(const std::string& ppdName = "panel_controls.ppd",
                        std::unique_ptr<Platform> platform = Platform::Headless())
      : ppd(ppdOpenFile(FixturePpd(ppdName).c_str())),
        bundle(TestBundleDir()),
        host(ppd.get(), "TestPrinter", std::move(platform)),
        panel(std::make_unique<testpde::TestPDEkvq27>(&host, &bundle)) {
    if (ppd) ppdMarkDefaults(ppd.get());
  }

  // What the dialog does when the panel is first shown.
  void Open() {
    panel->supportedPPDOptionKeys();
    panel->restoreValuesAndReturnError();
    panel->willShow();
  }

  // Creates and initialises the panel's controls without loading values.
  void CreateOnly() {
    panel->supportedPPDOptionKeys();
    panel->panelView();
    panel->CreatePanel(panel->GetPanelWindow());
    panel->SetxppdPtr(panel->GetxppdShared());
    panel->InitializeUserPane(&bundle, ppd.get());
    panel->SetCurrentPrintSettings(host.printSettings(), ppd.get(), &host, host.printSession());
  }

  HeadlessWidget* W(int tag) const {
    if (panel->GetPanelWindow() != nullptr) {
      if (HeadlessWidget* w = panel->GetPanelWindow()->ViewWithTag(tag)) return w;
    }
    if (testpde::TestWindowkvq27* sub = panel->Window()) {
      if (sub->GetPanelWindow() != nullptr) return sub->GetPanelWindow()->ViewWithTag(tag);
    }
    return nullptr;
  }
  BaseControlEMF* C(int tag) const { return panel->GetPanelControl(tag); }

  // The user picks row `position` - 1 of a list.
  void Choose(int tag, int position) {
    W(tag)->SelectRow(position - 1);
    W(tag)->PerformAction();
  }
  // The user sets a check box, radio button, stepper or slider.
  void Set(int tag, int value) {
    W(tag)->SetIntValue(value);
    W(tag)->PerformAction();
  }
  // The user types a text whole; false when the field refused it.
  bool Type(int tag, const std::string& text) {
    const bool taken = W(tag)->Type(text);
    W(tag)->PerformAction();
    return taken;
  }
  void Press(int tag) { W(tag)->PerformAction(); }

  std::optional<std::string> Setting(const char* name) { return host.Settings().GetValue(Key(name)); }
  HeadlessAlerts& Alerts() { return static_cast<HeadlessAlerts&>(*host.PlatformObject().alerts); }

  PpdPtr ppd;
  FileBundle bundle;
  host::DialogCallback host;
  std::unique_ptr<testpde::TestPDEkvq27> panel;
};

}  // namespace kq::pde::test
