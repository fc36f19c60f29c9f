/*
 * Builds the colour balance window: an adjust check box, a target colour list, three range titles,
 * a grid of density steppers indexed [range][colour], each paired with a number field, and a
 * gradation preview. The preview pulls its data through a callback, which reads the shown target
 * colour and the shown values of that colour's three steppers. AdjustOn, TargetColor and
 * AddSummary read the pointers Build stores, so they are used only after Build.
 */
#include "color_balance_window.h"

#include "image_controls.h"
#include "image_tags.h"
#include "preview.h"
#include "product_types.h"

namespace kq::pde::imagepde {
namespace {

// Indexed by range: 0 low, 1 mid, 2 high, matching the first index of steppers_.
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
      // Each stepper is capped at kDensityMaximum, and HideWhenAbsent also names its field's tag,
      // so the field hides along with the stepper when the PPD lacks the keyword.
      stepper->PPDLittleArrayControl(window->ViewWithTag(DensityStepperTag(range, color)), &kDensityIni,
                                     DensityKeyword(range, color), nullptr, nullptr, user,
                                     PPDValueRule::FromMaximum(kDensityMaximum));
      stepper->HideWhenAbsent({DensityFieldTag(range, color)});
      steppers_[range][color] = stepper.get();
      RunTimeAddNewControl(std::move(stepper));
      // The field is created after its stepper because it needs the stepper's pointer; an invalid
      // entry shows the density error text.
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
      // TargetColor is always 0 to 3, so the column index is in range; a missing stepper
      // contributes 0.
      DensityStepper* stepper = steppers_[range][s.target];
      s.values[static_cast<size_t>(range)] = stepper != nullptr ? stepper->ShownValue() : 0;
    }
    return s;
  });
  RunTimeAddNewControl(std::move(preview));

  AddWindowButtons(window, kBalanceButtons);
}

bool ColorBalanceWndEMF::AdjustOn() const { return adjust_ != nullptr && adjust_->Value() == 1; }

int ColorBalanceWndEMF::TargetColor() const {
  // A missing list or popup gives row 0, and any row outside 0 to 3 also falls back to 0 (black);
  // for example, a row of -1 yields black.
  const int row = target_ != nullptr && target_->GetControlPtr() != nullptr ? target_->GetControlPtr()->SelectedRow() : 0;
  return row >= 0 && row < 4 ? row : 0;
}

void ColorBalanceWndEMF::AddSummary(api::SummaryInfo& summary, bool colorAvailable) {
  if (adjust_ != nullptr) adjust_->GetSummaryText(summary);
  // The check box line is always added; the density lines follow only while adjusting is on.
  if (!AdjustOn()) return;
  for (int color = 0; color < 4; ++color) {
    // Without colour only black's three ranges are listed; with colour all four colours are
    // listed, each colour's ranges low to high.
    if (color != kBlack && !colorAvailable) continue;
    for (int range = 0; range < 3; ++range) {
      if (DensityStepper* s = steppers_[range][color]) {
        if (s->Present()) s->AddSummaryLine(summary);
      }
    }
  }
}

}  // namespace kq::pde::imagepde
