#include "color_balance_window.h"

#include "image_controls.h"
#include "image_tags.h"
#include "pde/framework/util/help.h"
#include "preview.h"
#include "window_buttons.h"

namespace kq::pde::imagepde {
namespace {

constexpr const char* kRangeTitleKeys[3] = {"Low Density Scope Statics Text", "Mid Density Scope Statics Text",
                                            "High Density Scope Statics Text"};
constexpr int kRangeTitleTags[3] = {kLowTitle, kMidTitle, kHighTitle};
constexpr const char* kDensityErrorKey = "Density Value Error Text";

}  // namespace

void ColorBalanceWndEMF::Build(InterfaceWindow* window) {
  PopupWinInPanel(window, "Color Balance Window Title String");
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;

  auto adjust = std::make_unique<PPDCheckBoxEMF>();
  adjust->PPDCheckBox(window->ViewWithTag(kAdjustCheck), "QZColorBalanceAdjustment", &kAdjustCheckIni,
                      &kAdjustCheckConstrain, nullptr, user);
  adjust_ = adjust.get();
  RunTimeAddNewControl(std::move(adjust));

  auto targetTitle = std::make_unique<StaticTextEditControlEMF>();
  targetTitle->CreateControl(window->ViewWithTag(kTargetColorTitle), nullptr, nullptr, nullptr, user, nullptr,
                             "Target Color Statics Text");
  RunTimeAddNewControl(std::move(targetTitle));

  auto target = std::make_unique<PopupControlEMF>();
  target->CreateControl(window->ViewWithTag(kTargetColor), &kTargetColorIni, &kTargetColorConstrain,
                        &kTargetColorAccess, user);
  target_ = target.get();
  RunTimeAddNewControl(std::move(target));

  for (int range = 0; range < 3; ++range) {
    auto title = std::make_unique<StaticTextEditControlEMF>();
    title->CreateControl(window->ViewWithTag(kRangeTitleTags[range]), nullptr, nullptr, nullptr, user, nullptr,
                         kRangeTitleKeys[range]);
    RunTimeAddNewControl(std::move(title));
  }
  for (int range = 0; range < 3; ++range) {
    for (int color = 0; color < 4; ++color) {
      auto stepper = std::make_unique<DensityStepper>();
      stepper->CreateControl(window->ViewWithTag(DensityStepperTag(range, color)), kDensityKeywords[range][color],
                             kDensityMaximum, nullptr);
      steppers_[range][color] = stepper.get();
      RunTimeAddNewControl(std::move(stepper));
      auto field = std::make_unique<DensityField>();
      field->CreateControl(window->ViewWithTag(DensityFieldTag(range, color)), steppers_[range][color],
                           kDensityErrorKey);
      RunTimeAddNewControl(std::move(field));
    }
  }

  auto preview = std::make_unique<GradationPreview>();
  preview->CreateControl(window->ViewWithTag(kPreview), [this] {
    GradationPreview::Source s;
    s.target = TargetColor();
    for (int range = 0; range < 3; ++range) {
      DensityStepper* stepper = steppers_[range][s.target];
      s.values[static_cast<size_t>(range)] = stepper != nullptr ? stepper->ShownValue() : 0;
    }
    return s;
  });
  RunTimeAddNewControl(std::move(preview));

  auto ok = std::make_unique<ActionButton>([this] { Ok(); });
  ok->CreateControl(window->ViewWithTag(kBalanceOK), "OK Button Text", "OK");
  RunTimeAddNewControl(std::move(ok));
  auto cancel = std::make_unique<ActionButton>([this] { Cancel(); });
  cancel->CreateControl(window->ViewWithTag(kBalanceCancel), "Cancel Button Text", "Cancel");
  RunTimeAddNewControl(std::move(cancel));
  auto restore = std::make_unique<ActionButton>([this] { Restore(); });
  restore->CreateControl(window->ViewWithTag(kBalanceRestore), "Restore Default Button Text", "Restore");
  RunTimeAddNewControl(std::move(restore));
  auto help = std::make_unique<ActionButton>([this] { Help(); });
  help->CreateControl(window->ViewWithTag(kBalanceHelp), "Help Button Text", "Help");
  RunTimeAddNewControl(std::move(help));
}

std::vector<std::string> ColorBalanceWndEMF::Keywords() {
  std::vector<std::string> keywords = {"QZColorBalanceAdjustment"};
  for (const auto& range : kDensityKeywords) {
    for (const char* k : range) keywords.emplace_back(k);
  }
  return keywords;
}

bool ColorBalanceWndEMF::AdjustOn() const {
  return adjust_ != nullptr && adjust_->GetControlPtr() != nullptr && adjust_->GetControlPtr()->IntValue() == 1;
}

int ColorBalanceWndEMF::TargetColor() const {
  const int row = target_ != nullptr && target_->GetControlPtr() != nullptr ? target_->GetControlPtr()->SelectedRow() : 0;
  return row >= 0 && row < 4 ? row : 0;
}

int ColorBalanceWndEMF::Activate() {
  if (windowRef == nullptr) return -1;
  const std::vector<std::string> keywords = Keywords();
  marks_.Save(GetCurrentPPD(), keywords);
  savedTarget_ = target_ != nullptr ? target_->Value() : 1;
  Open();
  api::HostCallback* host = GetCurrentPDECallbackObj();
  return host != nullptr ? host->RunModal(*this) : -1;
}

void ColorBalanceWndEMF::Ok() {
  SycValueFromUI();
  for (const auto& c : fCtrlGroupArray) {
    if (!c->InvalidateData()) return;  // the control showed its alert; the window stays open
  }
  SetValueFromUIToControl();
  DeactivateWindow(1);
}

// Puts back the PPD marks of the opening, so a cancelled change never
// reaches the job, and shows them again for the next opening.
void ColorBalanceWndEMF::Cancel() {
  marks_.Restore(this);
  if (target_ != nullptr && target_->GetControlPtr() != nullptr) {
    target_->GetControlPtr()->SelectRow(savedTarget_ - 1);
    target_->SimulationUIEventHandler();
    target_->GetValueFromUI();
    target_->SetValueFromUIToControl();
  }
  Open();
  DeactivateWindow(0);
}

void ColorBalanceWndEMF::Restore() { SetDefaultValueToUI(); }

void ColorBalanceWndEMF::Help() {
  const PlatformServices& services = Services();
  if (services.helpViewer != nullptr) GotoHelpPage(GetPDEBundleRef(), *services.helpViewer, "ColorBalance.htm", "", "HelpBookName");
}

void ColorBalanceWndEMF::AddSummary(api::SummaryInfo& summary, bool colorAvailable) {
  if (adjust_ != nullptr) adjust_->GetSummaryText(summary);
  if (!AdjustOn()) return;
  for (int color = 0; color < 4; ++color) {
    if (color != kBlack && !colorAvailable) continue;
    for (int range = 0; range < 3; ++range) {
      if (DensityStepper* s = steppers_[range][color]) {
        if (s->Present()) s->AddSummaryLine(summary);
      }
    }
  }
}

}  // namespace kq::pde::imagepde
