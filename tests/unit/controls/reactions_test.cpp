// Change reactions of the control model, played on the test plug-in's
// panel: counted disabling and hiding, list and check-box tables, radio
// groups.
#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/counted_rule.h"
#include "pde/framework/controls/popup_control.h"

namespace kq::pde::test {
namespace {

using namespace testpde;

class Reactions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ppd);
    h.Open();
  }
  bool Enabled(int tag) const { return h.W(tag)->IsEnabled(); }
  bool Hidden(int tag) const { return h.W(tag)->IsHidden(); }
  PanelHarness h;
};

// The list (value 3) and the check box (value 1) both disable the stepper.
// Whatever order they withdraw in, the stepper comes back only after both.
struct WithdrawOrder {
  const char* name;
  bool listFirst;
};

class CountedDisable : public Reactions, public ::testing::WithParamInterface<WithdrawOrder> {};

TEST_P(CountedDisable, StepperComesBackOnlyAfterBothWithdraw) {
  ASSERT_TRUE(Enabled(kStepper));
  h.Choose(kList, 3);
  h.Set(kCheck, 1);
  EXPECT_FALSE(Enabled(kStepper));
  EXPECT_EQ(h.C(kStepper)->DisableCount(), 2);

  if (GetParam().listFirst) h.Choose(kList, 1);
  else h.Set(kCheck, 0);
  EXPECT_FALSE(Enabled(kStepper)) << "one disabler is still in force";

  if (GetParam().listFirst) h.Set(kCheck, 0);
  else h.Choose(kList, 1);
  EXPECT_TRUE(Enabled(kStepper));
  EXPECT_EQ(h.C(kStepper)->DisableCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, CountedDisable,
                         ::testing::Values(WithdrawOrder{"ListThenCheckBox", true},
                                           WithdrawOrder{"CheckBoxThenList", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A rule asked again and again moves each counter once; a reset of the
// counters makes it forget, so the next Apply counts afresh.
TEST_F(Reactions, CountedRuleAppliesOnceAndReleasesOnce) {
  static constexpr int32_t kStepperAndText[] = {kStepper, kText};
  CountedRule* disable = h.panel->AddRule(RuleEffect::Disable, kStepperAndText);
  CountedRule* hide = h.panel->AddRule(RuleEffect::Hide, kStepperAndText);
  disable->Apply();
  disable->Set(true);
  hide->Apply();
  EXPECT_EQ(h.C(kStepper)->DisableCount(), 1);
  EXPECT_EQ(h.C(kText)->HideCount(), 1);
  h.Set(kCheck, 1);  // a table disables the stepper too
  disable->Release();
  disable->Release();
  EXPECT_FALSE(Enabled(kStepper)) << "the check box still disables it";
  h.Set(kCheck, 0);
  EXPECT_TRUE(Enabled(kStepper));
  hide->Set(false);
  EXPECT_FALSE(Hidden(kText));

  disable->Apply();
  h.panel->ResetCurrentControlStatus();
  EXPECT_FALSE(disable->Applied());
  disable->Apply();
  EXPECT_EQ(h.C(kStepper)->DisableCount(), 1);
}

TEST_F(Reactions, EnableWithoutDisableChangesNothing) {
  BaseControlEMF* stepper = h.C(kStepper);
  stepper->Enable();
  stepper->Enable();
  EXPECT_EQ(stepper->DisableCount(), 0);
  // One disabler must now be enough to disable it.
  h.Set(kCheck, 1);
  EXPECT_FALSE(Enabled(kStepper));
  stepper->Show();
  EXPECT_EQ(stepper->HideCount(), 0);
  h.Choose(kList, 3);  // hides the text field once
  EXPECT_TRUE(Hidden(kText));
}

TEST(ReactionsFromScratch, ListRowTwoFromNothingHidesAndDisablesOnlyTheListsOfValueThree) {
  PanelHarness h;
  ASSERT_TRUE(h.ppd);
  h.CreateOnly();  // blocks allocated, UI block still 0
  auto* list = static_cast<PopupControlEMF*>(h.C(kList));
  ASSERT_EQ(list->UIValue(), 0);
  h.Choose(kList, 3);
  EXPECT_TRUE(h.W(kText)->IsHidden());
  EXPECT_FALSE(h.W(kStepper)->IsEnabled());
  EXPECT_EQ(h.C(kText)->HideCount(), 1);
  EXPECT_EQ(h.C(kStepper)->DisableCount(), 1);
  // Nothing was shown or enabled for the previous value 0.
  for (int tag : {kList, kCheck, kRadioA, kRadioB, kPassword}) {
    EXPECT_EQ(h.C(tag)->HideCount(), 0) << tag;
    EXPECT_EQ(h.C(tag)->DisableCount(), 0) << tag;
  }
  EXPECT_EQ(list->UIValue(), 3);
}

TEST_F(Reactions, CheckBoxSwitchesItsTwoDisableListsBothWays) {
  h.Set(kCheck, 1);
  EXPECT_FALSE(Enabled(kStepper));
  h.Set(kCheck, 0);
  EXPECT_TRUE(Enabled(kStepper));
  EXPECT_EQ(h.C(kStepper)->DisableCount(), 0);
}

TEST_F(Reactions, SettingTheSameValueAgainRunsNoReaction) {
  h.Set(kCheck, 1);
  h.Set(kCheck, 1);
  EXPECT_EQ(h.C(kStepper)->DisableCount(), 1);
  h.Choose(kList, 3);
  h.Choose(kList, 3);
  EXPECT_EQ(h.C(kText)->HideCount(), 1);
}

TEST_F(Reactions, RadioGroupKeepsOneButtonOnAndWithdrawsTheOthersEffects) {
  auto* a = static_cast<RadioButtonEMF*>(h.C(kRadioA));
  auto* b = static_cast<RadioButtonEMF*>(h.C(kRadioB));
  ASSERT_EQ(a->GetCtrlGrp(), b->GetCtrlGrp());
  EXPECT_EQ(h.W(kRadioA)->IntValue(), 1);  // A's default
  EXPECT_EQ(a->GetCtrlGrp()->GetcurRadio(), 0);

  h.Set(kRadioB, 1);
  EXPECT_EQ(h.W(kRadioA)->IntValue(), 0);
  EXPECT_EQ(a->GetCtrlGrp()->GetcurRadio(), 1);
  EXPECT_FALSE(Enabled(kPassword));

  h.Set(kRadioA, 1);
  EXPECT_EQ(h.W(kRadioB)->IntValue(), 0);
  EXPECT_EQ(a->GetCtrlGrp()->GetcurRadio(), 0);
  EXPECT_TRUE(Enabled(kPassword));
  EXPECT_EQ(h.C(kPassword)->DisableCount(), 0);
  EXPECT_EQ(b->GetAnotherRadioCtrlFromGroup(), a);
  EXPECT_EQ(a->GetRadioIndex(), 0);
  EXPECT_EQ(b->GetRadioIndex(), 1);
}

TEST_F(Reactions, RadioGroupAcceptsOnlyPositionsInsideTheList) {
  auto* a = static_cast<RadioButtonEMF*>(h.C(kRadioA));
  RadioGroupEMF* g = a->GetCtrlGrp();
  g->SetcurRadio(5);
  g->SetcurRadio(-1);
  EXPECT_EQ(g->GetcurRadio(), 0);
}

TEST_F(Reactions, InstallableRuleDisablesWhenTheMarkedChoiceBeginsWithItsName) {
  ppdMarkOption(h.ppd.get(), "QZOptionalTray", "Installed2");
  h.panel->ResetControlStatus();
  EXPECT_FALSE(Enabled(kCheck));
  ppdMarkOption(h.ppd.get(), "QZOptionalTray", "NotInstalled");
  h.panel->ResetControlStatus();
  EXPECT_TRUE(Enabled(kCheck));
}

TEST_F(Reactions, StaticTextIsGreyWhileDisabled) {
  BaseControlEMF* label = h.C(kStatic);
  label->Disable();
  EXPECT_EQ(h.W(kStatic)->GetTextColor(), api::TextColor::Disabled);
  label->Enable();
  EXPECT_EQ(h.W(kStatic)->GetTextColor(), api::TextColor::Control);
  EXPECT_EQ(h.W(kStatic)->StringValue(), "Ein Text");  // table 2
}

}  // namespace
}  // namespace kq::pde::test
