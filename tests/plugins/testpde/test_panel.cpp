#include "test_panel.h"

#include <cstring>

#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/little_array.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/store/remembered_values.h"
#include "pde/framework/util/help.h"
#include "test_controls.h"
#include "test_tags.h"

namespace kq::pde::testpde {
namespace {

constexpr int kEncrypted[] = {kPassword};

// Opens the sub-window.
class SetupButton : public BaseButtonEMF {
 public:
  explicit SetupButton(TestPDEkvq27* panel) : panel_(panel) {}
  bool UIEventHandler() override {
    if (TestWindowkvq27* w = panel_->Window()) {
      w->Remember();
      if (w->ActivateWindow() == 1) w->ChangeActivedStatus();
    }
    return true;
  }

 private:
  TestPDEkvq27* panel_;
};

// OK: reads the window, refuses while a text is invalid, commits, closes.
class OkButton : public BaseButtonEMF {
 public:
  explicit OkButton(TestWindowkvq27* window) : window_(window) {}
  bool UIEventHandler() override {
    window_->SycValueFromUI();
    for (const auto& c : window_->getCtrlGroupArrayRef()) {
      if (!c->InvalidateData()) return true;  // the field shows its alert; the window stays
    }
    window_->SetValueFromUIToControl();
    window_->DeactivateWindow(1);
    return true;
  }

 private:
  TestWindowkvq27* window_;
};

class CancelButton : public BaseButtonEMF {
 public:
  explicit CancelButton(TestWindowkvq27* window) : window_(window) {}
  bool UIEventHandler() override {
    window_->Restore();
    window_->DeactivateWindow(0);
    return true;
  }

 private:
  TestWindowkvq27* window_;
};

class RestoreButton : public BaseButtonEMF {
 public:
  explicit RestoreButton(TestWindowkvq27* window) : window_(window) {}
  bool UIEventHandler() override {
    window_->SetDefaultValueToUI();
    return true;
  }

 private:
  TestWindowkvq27* window_;
};

class HelpButton : public BaseButtonEMF {
 public:
  explicit HelpButton(TestPDEkvq27* panel) : panel_(panel) {}
  bool UIEventHandler() override {
    const PlatformServices& services = panel_->Services();
    if (services.helpViewer != nullptr &&
        GotoHelpPage(panel_->GetPDEBundleRef(), *services.helpViewer, "TestHelp.htm", "", "HelpBookName") == 0)
      panel_->showedHelp = true;
    return true;
  }

 private:
  TestPDEkvq27* panel_;
};

}  // namespace

bool PasswordTextEditCtrl::GetValueToPreset() {
  const std::optional<std::string> stored = ReadTicketValue();
  if (!stored) return false;
  std::string password;
  if (RevealRememberedPassword(*stored, &password) != 0) return false;
  return ConvertFromPreferenceString(password);
}

void TestWindowkvq27::Build(InterfaceWindow* window) {
  PopupWinInPanel(window, window != nullptr && window->titleKey ? window->titleKey->c_str() : nullptr);
  if (window == nullptr) return;
  auto list = std::make_unique<PopupControlEMF>();
  list->CreateControl(window->ViewWithTag(kWinList), &kWinListIni, nullptr, &kWinListAccess,
                      PreferenceScope::CurrentUser);
  RunTimeAddNewControl(std::move(list));
  auto text = std::make_unique<TicketTextEditCtrl>();
  text->CreateControl(window->ViewWithTag(kWinText), &kWinTextIni, nullptr, &kWinTextAccess,
                      PreferenceScope::CurrentUser, &kWinTextFilter);
  RunTimeAddNewControl(std::move(text));
  auto ok = std::make_unique<OkButton>(this);
  ok->CreateControl(window->ViewWithTag(kWinOK), "Alert OK Btn", "OK");
  RunTimeAddNewControl(std::move(ok));
  auto cancel = std::make_unique<CancelButton>(this);
  cancel->CreateControl(window->ViewWithTag(kWinCancel), "Cancel Btn", "Cancel");
  RunTimeAddNewControl(std::move(cancel));
  auto restore = std::make_unique<RestoreButton>(this);
  restore->CreateControl(window->ViewWithTag(kWinRestore), "Restore Btn", "Restore");
  RunTimeAddNewControl(std::move(restore));
}

void TestWindowkvq27::Remember() {
  saved_.clear();
  for (const auto& c : getCtrlGroupArrayRef()) {
    std::string text;
    c->ConvertToPreferenceString(&text);
    saved_.push_back(text);
  }
}

void TestWindowkvq27::Restore() {
  const auto& controls = getCtrlGroupArrayRef();
  for (size_t i = 0; i < controls.size() && i < saved_.size(); ++i) controls[i]->ConvertFromPreferenceString(saved_[i]);
  SetCurrentValueToUI();
}

void TestPDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  window_ = nullptr;
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;

  auto list = std::make_unique<PopupControlEMF>();
  list->CreateControl(window->ViewWithTag(kList), &kListIni, &kListConstrain, &kListAccess, user);
  RunTimeAddNewControl(std::move(list));

  auto check = std::make_unique<CheckBoxEMF>();
  check->CheckBox(window->ViewWithTag(kCheck), &kCheckIni, &kCheckConstrain, &kCheckAccess, user);
  RunTimeAddNewControl(std::move(check));

  RadioGroupEMF* group = AdoptRadioGroup(std::make_unique<RadioGroupEMF>());
  auto radioA = std::make_unique<RadioButtonEMF>();
  radioA->RadioButton(window->ViewWithTag(kRadioA), &kRadioAIni, &kRadioAConstrain, &kRadioAAccess, user);
  group->RunTimeAddNewControl(radioA.get());
  RunTimeAddNewControl(std::move(radioA));
  auto radioB = std::make_unique<RadioButtonEMF>();
  radioB->RadioButton(window->ViewWithTag(kRadioB), &kRadioBIni, &kRadioBConstrain, &kRadioBAccess, user);
  group->RunTimeAddNewControl(radioB.get());
  RunTimeAddNewControl(std::move(radioB));

  auto stepper = std::make_unique<LittleArrayEMF>();
  stepper->LittleArrayControl(window->ViewWithTag(kStepper), &kStepperIni, nullptr, &kStepperAccess, user,
                              "Stepper Title");
  RunTimeAddNewControl(std::move(stepper));

  auto text = std::make_unique<TicketTextEditCtrl>();
  text->CreateControl(window->ViewWithTag(kText), &kTextIni, nullptr, &kTextAccess, user, &kTextFilter);
  RunTimeAddNewControl(std::move(text));

  auto password = std::make_unique<PasswordTextEditCtrl>();
  password->CreateControl(window->ViewWithTag(kPassword), &kPasswordIni, nullptr, &kPasswordAccess, user,
                          &kPasswordFilter);
  RunTimeAddNewControl(std::move(password));

  auto label = std::make_unique<StaticTextEditControlEMF>();
  label->CreateControl(window->ViewWithTag(kStatic), nullptr, nullptr, nullptr, user, nullptr, "Static Text");
  RunTimeAddNewControl(std::move(label));

  auto version = std::make_unique<VersionStringSTextEMF>();
  version->CreateControl(window->ViewWithTag(kVersion), nullptr, true);
  RunTimeAddNewControl(std::move(version));

  auto setup = std::make_unique<SetupButton>(this);
  setup->CreateControl(window->ViewWithTag(kSetupButton), "Settings Btn");
  RunTimeAddNewControl(std::move(setup));

  auto box = std::make_unique<GroupBoxControlEMF>();
  box->CreateControl(window->ViewWithTag(kGroup), "Group Title");
  RunTimeAddNewControl(std::move(box));

  auto help = std::make_unique<HelpButton>(this);
  help->CreateControl(window->ViewWithTag(kHelpButton), "Help Btn", "Help");
  RunTimeAddNewControl(std::move(help));

  AddPpdControls(window);
  AddKindControls(window);

  auto tray = std::make_unique<InstallableControlEMF>();
  tray->CreateControl("QZOptionalTray", kTrayRules);
  RunTimeAddNewInstallableControl(std::move(tray));

  auto sub = std::make_unique<TestWindowkvq27>();
  sub->Build(loadNibNamed(InterfaceName(), "TestWindow"));
  window_ = sub.get();
  RunTimeAddNewWindow(std::move(sub));
}

bool TestPDEkvq27::shouldShowHelp() {
  showedHelp = false;
  if (BaseControlEMF* help = GetPanelControl(kHelpButton)) help->RequestControlAction();
  return !showedHelp;
}

std::string TestPDEkvq27::Kind() const { return kTestPanelKind; }

std::span<const int> TestPDEkvq27::EncryptedTags() const { return kEncrypted; }

std::vector<std::unique_ptr<api::Panel>> TestPDEPluginkvq27::PDEPanelsForType(std::string_view type,
                                                                              api::HostCallback* host) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  if (type != api::kPrintDialogType || host == nullptr || host->ppdFile() == nullptr) return panels;
  panels.push_back(std::make_unique<TestPDEkvq27>(host, PluginBundle()));
  return panels;
}

}  // namespace kq::pde::testpde
