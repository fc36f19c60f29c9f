/*
 * Builds the test panel's controls. CreatePanel first runs the base panel setup, then creates each
 * control against the view tagged for it and hands ownership to the panel. It goes on to add the
 * buttons, the PPD and kind controls, the installable rule and the sub-window. The sub-window
 * builds its own list and text field the same way. The plug-in hands back one panel, and the
 * password field reads its preset through RevealRememberedPassword.
 */
#include "test_panel.h"

#include <cstring>

#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/little_array.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/store/remembered_values.h"
#include "test_controls.h"
#include "test_tags.h"

namespace kq::pde::testpde {
namespace {

// These are the tags EncryptedTags reports, and only the password field is listed.
constexpr int kEncrypted[] = {kPassword};

}  // namespace

// Fails when there is no ticket value or RevealRememberedPassword returns non-zero; otherwise the
// revealed text is applied as a preference string.
bool PasswordTextEditCtrl::GetValueToPreset() {
  const std::optional<std::string> stored = ReadTicketValue();
  if (!stored) return false;
  std::string password;
  if (RevealRememberedPassword(*stored, &password) != 0) return false;
  return ConvertFromPreferenceString(password);
}

void TestWindowkvq27::Build(InterfaceWindow* window) {
  // PopupWinInPanel runs even for a null window, with a null title, before the early return.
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
  AddWindowButtons(window, kWinButtons);
}

void TestPDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  // Clearing window_ keeps Window() and the setup button null-safe until the sub-window is
  // rebuilt; with a null window the panel gets no controls at all.
  window_ = nullptr;
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;

  auto list = std::make_unique<PopupControlEMF>();
  list->CreateControl(window->ViewWithTag(kList), &kListIni, &kListConstrain, &kListAccess, user);
  RunTimeAddNewControl(std::move(list));

  auto check = std::make_unique<CheckBoxEMF>();
  check->CheckBox(window->ViewWithTag(kCheck), &kCheckIni, &kCheckConstrain, &kCheckAccess, user);
  RunTimeAddNewControl(std::move(check));

  // Each button joins the group through its raw pointer before its unique_ptr is moved into the
  // panel, since a moved-from unique_ptr may be null.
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

  auto setup = std::make_unique<PushButtonEMF>();
  // The lambda reads window_ at click time, so it reaches the sub-window that is only assigned at
  // the end of CreatePanel.
  setup->CreateControl(window->ViewWithTag(kSetupButton), "Settings Btn", [this] {
    if (window_ != nullptr) window_->ActivateWindow();
  });
  RunTimeAddNewControl(std::move(setup));

  auto box = std::make_unique<GroupBoxControlEMF>();
  box->CreateControl(window->ViewWithTag(kGroup), "Group Title");
  RunTimeAddNewControl(std::move(box));

  AddWindowButtons(window, kPanelButtons);

  AddPpdControls(window);
  AddKindControls(window);

  auto tray = std::make_unique<InstallableControlEMF>();
  tray->CreateControl("QZOptionalTray", kTrayRules);
  RunTimeAddNewInstallableControl(std::move(tray));

  // window_ is taken before the move; the sub-window lives on the heap and is owned by the panel,
  // so the pointer stays valid.
  auto sub = std::make_unique<TestWindowkvq27>();
  sub->Build(loadNibNamed(InterfaceName(), "TestWindow"));
  window_ = sub.get();
  RunTimeAddNewWindow(std::move(sub));
}

std::string TestPDEkvq27::Kind() const { return kTestPanelKind; }

std::span<const int> TestPDEkvq27::EncryptedTags() const { return kEncrypted; }

// The PPD argument is ignored, and each call returns one new panel.
std::vector<std::unique_ptr<api::Panel>> TestPDEPluginkvq27::PanelsFor(api::HostCallback* host, ppd_file_t*,
                                                                       const Bundle* bundle) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  panels.push_back(std::make_unique<TestPDEkvq27>(host, bundle));
  return panels;
}

}  // namespace kq::pde::testpde
