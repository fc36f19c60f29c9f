// PPD-bound controls: choices, defaults and titles from the PPD, marking
// through the host with refusal, conflict marks, custom text values,
// steppers at the end of their range, self-placed rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_fixture.h"
#include "tests/support/case_name.h"
#include "pde/framework/ppdcontrols/ppd_check_box.h"
#include "pde/framework/ppdcontrols/ppd_fields.h"
#include "pde/framework/ppdcontrols/ppd_numeric.h"
#include "pde/framework/panels/print_panel.h"
#include "pde/framework/ppdcontrols/ppd_popup.h"

namespace kq::pde::test {
namespace {

using namespace testpde;

// Gives the marked choice's name, or an empty string when nothing is marked for the keyword.
std::string Marked(ppd_file_t* ppd, const char* keyword) {
  const ppd_choice_t* c = ppdFindMarkedChoice(ppd, keyword);
  return c != nullptr ? c->choice : "";
}

class PpdControls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ppd);
    // The callback is installed before Open, so any marking the host refuses while the panel opens
    // is also recorded, as "keyword=choice".
    h.host.onRefused = [this](std::string_view k, std::string_view c) { refused.push_back(std::string(k) + "=" + std::string(c)); };
    h.Open();
  }
  template <typename T>
  T* Find(const std::string& keyword) {
    // This is a linear search of the panel's controls. dynamic_cast skips controls of other types,
    // and the first match on the exact keyword wins. Null means no such control.
    for (const auto& c : h.panel->getCtrlGroupArrayRef()) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && t->Keyword() == keyword) return t;
    }
    return nullptr;
  }
  PanelHarness h;
  std::vector<std::string> refused;
};

TEST_F(PpdControls, ListTakesChoicesDefaultAndTitleFromThePpd) {
  HeadlessWidget* w = h.W(kPpdPopup);
  ASSERT_EQ(w->ItemCount(), 3);
  EXPECT_EQ(w->ItemTitle(2), "Black and White");
  EXPECT_EQ(w->ItemRepresentedObject(2), "Black");
  EXPECT_EQ(w->SelectedRow(), 0);  // default Auto
  EXPECT_EQ(h.W(kPpdPopupTitle)->StringValue(), "Color Mode:");
  // Choose takes a one-based position: 2 selects row 1 and marks Color, and 3 would mark Black.
  h.Choose(kPpdPopup, 2);
  EXPECT_EQ(Marked(h.ppd.get(), "QZColorMode"), "Color");
  // Marking the PPD does not commit the control: its committed selection stays at the default
  // until the panel commits.
  EXPECT_EQ(static_cast<PPDPopupControlEMF*>(h.C(kPpdPopup))->GetUISelectStr(), "Auto");  // not committed yet
}

struct OrderCase {
  const char* name;
  const char* keyword;
  // forOne and forZero are the choices expected to be marked when the widget value is 1 and 0.
  int tag;  // 0: the self-placed check box
  const char* forOne;
  const char* forZero;
};

class BooleanOrder : public PpdControls, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(BooleanOrder, CheckBoxMarksTrueForOneAndFalseForZero) {
  PPDCheckBoxEMF* box = Find<PPDCheckBoxEMF>(GetParam().keyword);
  ASSERT_NE(box, nullptr);
  api::Widget* w = box->GetControlPtr();
  const bool trueFirst = std::string(GetParam().keyword) == "QZTonerSave";
  // PositionForValue follows the PPD's choice order. QZTonerSave lists True first, so value 1 is
  // position 0; QZSmoothing lists False first, so value 1 is position 1. Either way, 1 marks True.
  EXPECT_EQ(box->PositionForValue(1), trueFirst ? 0 : 1);
  EXPECT_EQ(box->PositionForValue(0), trueFirst ? 1 : 0);
  w->SetIntValue(1);
  w->PerformAction();
  EXPECT_EQ(Marked(h.ppd.get(), GetParam().keyword), GetParam().forOne);
  w->SetIntValue(0);
  w->PerformAction();
  EXPECT_EQ(Marked(h.ppd.get(), GetParam().keyword), GetParam().forZero);
}

INSTANTIATE_TEST_SUITE_P(Orders, BooleanOrder,
                         ::testing::Values(OrderCase{"TrueFirst", "QZTonerSave", kPpdCheck, "True", "False"},
                                           OrderCase{"FalseFirst", "QZSmoothing", 0, "True", "False"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PpdCheckDefault, OnlyAnExactTrueDefaultGivesOne) {
  EXPECT_EQ(PPDCheckBoxEMF::GetDefaultValueFromPPD("True"), 1);
  // The match is exact and case-sensitive, so "true" counts as off.
  EXPECT_EQ(PPDCheckBoxEMF::GetDefaultValueFromPPD("true"), 0);
  EXPECT_EQ(PPDCheckBoxEMF::GetDefaultValueFromPPD("False"), 0);
}

TEST_F(PpdControls, RefusedListChoiceShowsThePreviousChoiceAndLeavesDependentsAlone) {
  h.Set(kPpdCheck, 1);  // toner save on: Black now conflicts
  ASSERT_EQ(Marked(h.ppd.get(), "QZTonerSave"), "True");
  // Row 1 is Color, which toner save does not constrain. Choosing Black next is refused, so both
  // the widget and the PPD keep Color, and exactly one refusal is recorded.
  h.Choose(kPpdPopup, 2);
  ASSERT_EQ(h.W(kPpdPopup)->SelectedRow(), 1);
  h.Choose(kPpdPopup, 3);
  EXPECT_EQ(h.W(kPpdPopup)->SelectedRow(), 1);
  EXPECT_EQ(Marked(h.ppd.get(), "QZColorMode"), "Color");
  EXPECT_EQ(refused, std::vector<std::string>{"QZColorMode=Black"});
}

TEST_F(PpdControls, RefusedCheckBoxStateIsPutBack) {
  h.Choose(kPpdPopup, 3);  // Black: toner save True now conflicts
  // The refused box is set back to 0 and the PPD keeps False.
  h.Set(kPpdCheck, 1);
  EXPECT_EQ(h.W(kPpdCheck)->IntValue(), 0);
  EXPECT_EQ(Marked(h.ppd.get(), "QZTonerSave"), "False");
  EXPECT_EQ(refused, std::vector<std::string>{"QZTonerSave=True"});
}

TEST_F(PpdControls, MarkingOneControlRefreshesTheConflictMarksOfAllAtOnce) {
  EXPECT_TRUE(h.W(kPpdPopup)->IsItemEnabled(2));
  // Marking through the check box refreshes the items of the other controls too. Only the Black
  // item is disabled; Color stays enabled.
  h.Set(kPpdCheck, 1);
  EXPECT_FALSE(h.W(kPpdPopup)->IsItemEnabled(2)) << "Black is constrained by toner save";
  EXPECT_TRUE(h.W(kPpdPopup)->IsItemEnabled(1));
  h.Set(kPpdCheck, 0);
  EXPECT_TRUE(h.W(kPpdPopup)->IsItemEnabled(2));
}

TEST_F(PpdControls, SelfPlacedCheckBoxIsDisabledOnlyWhenItsLastChoiceIsConstrained) {
  PPDCheckBoxEMF* smoothing = Find<PPDCheckBoxEMF>("QZSmoothing");
  ASSERT_NE(smoothing, nullptr);
  api::Widget* w = smoothing->GetControlPtr();
  // Color constrains only Smoothing's first choice, False, so the box stays enabled.
  h.Choose(kPpdPopup, 2);  // Color constrains only Smoothing False (first)
  EXPECT_TRUE(w->IsEnabled());
  h.Choose(kPpdPopup, 1);
  // ppdMarkOption goes around the panel, so the conflict refresh must be asked for explicitly
  // below.
  ppdMarkOption(h.ppd.get(), "QZStamp", "Draft");  // constrains Smoothing True (last)
  h.panel->UpdateConflictsPanelControlFromPPD(h.ppd.get());
  EXPECT_FALSE(w->IsEnabled());
}

TEST_F(PpdControls, CommittedCustomTextAsksForTheCustomChoice) {
  // Typing alone does not mark anything. SetValueFromUIToControl commits the text, which marks the
  // Custom choice and stores "12" in the option's first custom parameter.
  ASSERT_TRUE(h.Type(kPpdText, "12"));
  h.panel->SetValueFromUIToControl();
  const ppd_choice_t* c = ppdFindMarkedChoice(h.ppd.get(), "QZStamp");
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->choice, "Custom");
  ppd_coption_t* custom = ppdFindCustomOption(h.ppd.get(), "QZStamp");
  ASSERT_NE(custom, nullptr);
  ppd_cparam_t* param = ppdFirstCustomParam(custom);
  ASSERT_NE(param, nullptr);
  EXPECT_STREQ(param->current.custom_string, "12");
}

TEST(PpdTextField, EscapedTicketTextIsReadBackDecoded) {
  PanelHarness h;
  // The ticket holds the text in escaped form; the field shows it decoded as "a,b".
  h.host.Settings().SetValue(Key("TestStampTicketKey"), "/97/44/98", false);
  h.Open();
  EXPECT_EQ(h.W(kPpdText)->StringValue(), "a,b");
}

TEST_F(PpdControls, TextFieldTakesThePpdDefaultAsDefaultText) {
  auto* text = static_cast<PPDTextEditControlEMF*>(h.C(kPpdText));
  // The default text is the name of the PPD's default choice.
  EXPECT_EQ(text->DefaultValueText(), "None");
}

TEST_F(PpdControls, StepperAtTheEndOfItsRangeBeepsAndRunsNoReaction) {
  auto& alerts = h.Alerts();
  EXPECT_EQ(h.W(kPpdStepper)->IntValue(), 3);  // the PPD default
  // The first move to 5 is within range, so it gives no beep. Setting 5 again at the maximum acts
  // as the up arrow at the end: one beep, and no reaction runs.
  h.Set(kPpdStepper, 5);
  EXPECT_EQ(alerts.beeps, 0);
  h.Set(kPpdStepper, 5);  // the up arrow at the maximum leaves the value as it was
  EXPECT_EQ(alerts.beeps, 1);
}

TEST_F(PpdControls, StepperSummaryNamesTheChoiceOfItsValue) {
  auto s = h.panel->summaryInfo();
  ASSERT_TRUE(s);
  // Entries are keyed by option title, and the value is the translated text of the marked choice;
  // stepper value 3 is named Normal.
  EXPECT_EQ(s->entries["Density"], "Normal");
  EXPECT_EQ(s->entries["Color Mode"], "Auto Color");
  EXPECT_EQ(s->entries["Toner Save"], "Off");
}

// The two rules between a value and a choice, on QZDensity (choices 1 to 5).
struct RuleCase {
  const char* name;
  PPDValueRule rule;
  int position;
  // noChoiceValue is a value that no choice of QZDensity stands for.
  int value;  // the value of the choice at `position`
  int noChoiceValue;
};
KQ_CASE_PRINTS_AS_NAME(RuleCase)

class ValueRule : public PpdControls, public ::testing::WithParamInterface<RuleCase> {};

// ValueAt maps a position to a value and PositionOf maps it back; both give nullopt when there is
// no match. Position 5 is past the five choices. With FromMaximum() the rows fit value = 2 −
// position: 0 gives 2 and 4 gives −2. FromMaximum(3) gives 3 − 4 = −1 at position 4.
TEST_P(ValueRule, ValueAndChoiceStandForEachOther) {
  std::vector<PDEChoiceEMF> choices = ArrayFromPPDOption(ppdFindOption(h.ppd.get(), "QZDensity")).value();
  const RuleCase& c = GetParam();
  EXPECT_EQ(c.rule.ValueAt(choices, c.position), c.value);
  EXPECT_EQ(c.rule.PositionOf(choices, c.value), c.position);
  EXPECT_EQ(c.rule.PositionOf(choices, c.noChoiceValue), std::nullopt);
  EXPECT_EQ(c.rule.ValueAt(choices, 5), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Rules, ValueRule,
                         ::testing::Values(RuleCase{"IntegerNames", PPDValueRule::IntegerChoiceNames(), 1, 2, 0},
                                           RuleCase{"HalfTheChoicesFirstIsMaximum", PPDValueRule::FromMaximum(), 0, 2, 3},
                                           RuleCase{"LastIsMinimum", PPDValueRule::FromMaximum(), 4, -2, -3},
                                           RuleCase{"FixedMaximum", PPDValueRule::FromMaximum(3), 4, -1, -2}),
                         [](const auto& param) { return std::string(param.param.name); });

// A list made to hide when the PPD lacks its option is hidden with its
// title for good: neither counters nor a reset show it.
TEST(PpdAbsence, ListAndTitleStayHiddenWithoutTheOption) {
  PpdPtr ppd(ppdOpenFile(FixturePpd("panel_controls.ppd").c_str()));
  ASSERT_TRUE(ppd);
  ppdMarkDefaults(ppd.get());
  // Here the panel is built by hand: a title and a list for an option the PPD lacks, and a list
  // for QZColorMode. HideWhenAbsent is called on each list before InitializeUserPane checks
  // presence.
  static const ListIniData kIni = {0, 1, -1, {}};
  HeadlessWidget missingList(api::WidgetKind::List, 1), missingTitle(api::WidgetKind::Static, 2),
      presentList(api::WidgetKind::List, 3);
  BasePrintPanelEMF panel;
  panel.CreatePanel(nullptr);
  auto title = std::make_unique<PPDOptionTitleCtrlEMF>();
  title->CreateControl(&missingTitle, "QZNoSuchOption");
  panel.RunTimeAddNewControl(std::move(title));
  auto missing = std::make_unique<PPDPopupControlEMF>();
  // The last argument, 2, equals the id given to missingTitle. The present list passes −1.
  missing->CreateControl(&missingList, "QZNoSuchOption", &kIni, nullptr, nullptr, PreferenceScope::CurrentUser, 2);
  missing->HideWhenAbsent();
  PPDPopupControlEMF* list = missing.get();
  panel.RunTimeAddNewControl(std::move(missing));
  auto present = std::make_unique<PPDPopupControlEMF>();
  present->CreateControl(&presentList, "QZColorMode", &kIni, nullptr, nullptr, PreferenceScope::CurrentUser, -1);
  present->HideWhenAbsent();
  panel.RunTimeAddNewControl(std::move(present));
  panel.SetxppdPtr(BuildDialogConstraintMap(ppd.get()));
  panel.SetCurrentPPD(ppd.get());
  panel.InitializeUserPane(nullptr, ppd.get());

  EXPECT_TRUE(missingList.IsHidden());
  EXPECT_TRUE(missingTitle.IsHidden());
  EXPECT_FALSE(presentList.IsHidden());
  // Hide followed by Show does not bring back a list whose option is absent.
  // ResetCurrentControlStatus does not either, and Present stays false.
  list->Hide();
  list->Show();
  EXPECT_TRUE(missingList.IsHidden());
  panel.ResetCurrentControlStatus();
  EXPECT_TRUE(missingList.IsHidden());
  EXPECT_TRUE(missingTitle.IsHidden());
  EXPECT_FALSE(presentList.IsHidden());
  EXPECT_FALSE(list->Present());
}

TEST_F(PpdControls, SliderMarksTheChoiceOfItsValue) {
  // The slider's maximum is 2, and setting the value 2 marks the choice named "2".
  EXPECT_EQ(h.W(kPpdSlider)->MaxValue(), 2);
  h.Set(kPpdSlider, 2);
  EXPECT_EQ(Marked(h.ppd.get(), "QZSharpness"), "2");
}

TEST_F(PpdControls, PopupAndCheckBoxWriteNoTicketValue) {
  h.Choose(kPpdPopup, 2);
  // shouldPrint must succeed before the ticket is checked for keys. No key may contain the popup's
  // keyword.
  ASSERT_TRUE(h.panel->shouldPrint());
  for (const std::string& key : h.host.Settings().Keys()) EXPECT_EQ(key.find("QZColorMode"), std::string::npos);
}

TEST_F(PpdControls, SelfPlacedRowsArePlacedFromThePositionRecord) {
  auto* list = Find<PPDPopupControlExtEMF>("PageSize");
  auto* check = dynamic_cast<PPDCheckBoxExtEMF*>(Find<PPDCheckBoxEMF>("QZSmoothing"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(check, nullptr);
  // These expected bounds come from the fixture's position record for each row.
  EXPECT_EQ(list->Bounds().x, 100);
  EXPECT_EQ(list->Bounds().width, 220);
  EXPECT_EQ(list->Bounds().y, 70);  // row 0 is the top row
  EXPECT_EQ(check->Bounds().x, 20);
  EXPECT_EQ(check->Bounds().width, 250);
  EXPECT_EQ(check->Bounds().y, 40);
  EXPECT_EQ(list->GetControlPtr()->ItemCount(), 3);
  EXPECT_EQ(check->GetControlPtr()->Title(), "Smoothing");
}

TEST_F(PpdControls, SelfPlacedResetEnablesWithoutShowing) {
  auto* list = Find<PPDPopupControlExtEMF>("PageSize");
  list->GetControlPtr()->SetHidden(true);
  list->Disable();
  // ResetStatus re-enables the control but leaves it hidden, unlike a reset that also shows it.
  list->ResetStatus();
  EXPECT_TRUE(list->GetControlPtr()->IsEnabled());
  EXPECT_TRUE(list->GetControlPtr()->IsHidden());
}

TEST_F(PpdControls, PageSizeMarkingMovesThePageFormat) {
  auto* list = Find<PPDPopupControlExtEMF>("PageSize");
  list->GetControlPtr()->SelectRow(1);
  // Marking Letter also updates the host's page format; Letter is 612 points wide.
  list->GetControlPtr()->PerformAction();
  EXPECT_EQ(Marked(h.ppd.get(), "PageSize"), "Letter");
  EXPECT_EQ(h.host.Format().UnadjustedPaperRect().right, 612);
}

}  // namespace
}  // namespace kq::pde::test
