// Panel lifecycle: opening, committing and writing once, summaries, string
// tables, sub-windows and their broadcasts.
#include <gtest/gtest.h>

#include <algorithm>

#include "panel_fixture.h"
#include "pde/framework/controls/little_array.h"
#include "pde/framework/controls/static_text.h"
#include "pde/framework/controls/text_edit.h"

namespace kq::pde::test {
namespace {

using namespace testpde;

// A print writes the stepper and sets WrittenByPrint. The next save writes nothing and clears that
// mark, so only a later save writes again.
TEST(Lifecycle, PrintThenSaveWritesOnceAndSaveAloneWrites) {
  PanelHarness h;
  h.Open();
  h.Set(kStepper, 20);
  ASSERT_TRUE(h.panel->shouldPrint());
  EXPECT_EQ(h.Setting("TestStepperTicketKey"), "20");
  EXPECT_TRUE(h.panel->WrittenByPrint());
  // Whatever changed in between, the save that follows a print writes nothing.
  h.host.Settings().SetValue(Key("TestStepperTicketKey"), "marker", false);
  ASSERT_TRUE(h.panel->saveValuesAndReturnError());
  EXPECT_EQ(h.Setting("TestStepperTicketKey"), "marker");
  // The skipped save is what clears the mark; this is why the following save writes "20" back.
  EXPECT_FALSE(h.panel->WrittenByPrint());
  // A save on its own writes.
  ASSERT_TRUE(h.panel->saveValuesAndReturnError());
  EXPECT_EQ(h.Setting("TestStepperTicketKey"), "20");
}

// A print on an unopened panel runs the opening itself. IsFirstInitialization reads false
// afterwards, and every control's default reaches the ticket, for example the stepper's "10".
TEST(Lifecycle, PrintWithoutOpeningRunsTheOpeningFirstAndWritesDefaults) {
  PanelHarness h;
  ASSERT_TRUE(h.panel->shouldPrint());
  EXPECT_FALSE(h.panel->IsFirstInitialization());
  EXPECT_EQ(h.Setting("PrintTypeTicketKey"), "1");
  EXPECT_EQ(h.Setting("TestCheckTicketKey"), "0");
  EXPECT_EQ(h.Setting("TestRadioATicketKey"), "1");
  EXPECT_EQ(h.Setting("TestStepperTicketKey"), "10");
  EXPECT_EQ(h.Setting("TestWindowListTicketKey"), "2");
  EXPECT_EQ(h.Setting("PrintTypeUserNameTicketKey"), "dflt");
}

// Values placed in the settings before Open are loaded. List value "3" is row index 2, and check
// value "1" is checked.
TEST(Lifecycle, ValuesComeBackFromThePrintSettingsOnTheNextOpening) {
  PanelHarness h;
  h.host.Settings().SetValue(Key("PrintTypeTicketKey"), "3", false);
  h.host.Settings().SetValue(Key("TestCheckTicketKey"), "1", false);
  h.Open();
  EXPECT_EQ(h.W(kList)->SelectedRow(), 2);
  EXPECT_EQ(h.W(kCheck)->IntValue(), 1);
  // The loaded values ran their reactions: both disable the stepper.
  EXPECT_EQ(h.C(kStepper)->DisableCount(), 2);
  EXPECT_TRUE(h.W(kText)->IsHidden());
}

// Each case pairs a fixture PPD with the panel title expected from the string table that PPD
// selects.
struct TableCase {
  const char* name;
  const char* ppd;
  const char* title;
};

class StringTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(StringTable, PanelNameComesFromTheTableThePpdSelects) {
  PanelHarness h(GetParam().ppd);
  ASSERT_TRUE(h.ppd);
  EXPECT_EQ(h.panel->panelName(), GetParam().title);
  // Only panel_controls.ppd begins with 'p', so it expects "Localizable2"; the other PPD expects
  // the plain "Localizable".
  EXPECT_EQ(h.panel->GetLocalizeTableName(), std::string("Localizable") + (GetParam().ppd[0] == 'p' ? "2" : ""));
}

INSTANTIATE_TEST_SUITE_P(Ppds, StringTable,
                         ::testing::Values(TableCase{"IndexTwo", "panel_controls.ppd", "Test Options (table 2)"},
                                           TableCase{"NoIndex", "office_mono.ppd", "Test Options"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Item titles come from table 2 where the key is present; otherwise the key itself is shown. The
// represented object is always the key.
TEST(Lifecycle, ListItemsAreTranslatedOrShowTheirKey) {
  PanelHarness h;
  h.Open();
  EXPECT_EQ(h.W(kList)->ItemTitle(0), "Erste");       // table 2
  EXPECT_EQ(h.W(kList)->ItemTitle(1), "Item Two");    // not in table 2: the key
  EXPECT_EQ(h.W(kList)->ItemRepresentedObject(1), "Item Two");
  EXPECT_FALSE(h.W(kList)->AutoenablesItems());
}

TEST(Lifecycle, SummaryListsEnabledVisibleSteppersInOrder) {
  PanelHarness h;
  h.Open();
  std::optional<api::SummaryInfo> s = h.panel->summaryInfo();
  ASSERT_TRUE(s);
  // Controls in the order they were added: the stepper, the PPD controls,
  // then the clock and the stepper on the second page of the paged box.
  EXPECT_EQ(s->order, (std::vector<std::string>{"Stepper Title", "Color Mode", "Toner Save", "Density", "Page Size",
                                                "Smoothing", "Start Time", "Page Two Steps"}));
  EXPECT_EQ(s->entries["Start Time"], "08:30");
  EXPECT_EQ(s->entries["Stepper Title"], "1.0");
  // Once the check box disables the stepper, "Stepper Title" drops out of both the order and the
  // entries.
  h.Set(kCheck, 1);  // disables the stepper
  s = h.panel->summaryInfo();
  EXPECT_EQ(std::count(s->order.begin(), s->order.end(), "Stepper Title"), 0);
  EXPECT_EQ(s->entries.count("Stepper Title"), 0u);
}

TEST(Lifecycle, VersionLabelShowsTheBundleVersionAndIsHidden) {
  PanelHarness h;
  h.Open();
  EXPECT_EQ(h.W(kVersion)->StringValue(), "Ver.1.2.7");
  EXPECT_TRUE(h.W(kVersion)->IsHidden());
  // Traced: "2.0 Build 15" with false gives "Ver.2.0.15.". The label itself shows the test
  // bundle's "Ver.1.2.7" and stays hidden.
  EXPECT_EQ(VersionStringSTextEMF::VersionText("2.0 Build 15", false), "Ver.2.0.15.");
}

TEST(Lifecycle, GetPanelControlFindsAControlOnlyASubWindowHas) {
  PanelHarness h;
  h.Open();
  // kWinList exists only in the sub-window, so this shows GetPanelControl also searches
  // sub-windows. An unknown tag such as 999 gives nullptr.
  BaseControlEMF* c = h.panel->GetPanelControl(kWinList);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetControlPtr()->Tag(), kWinList);
  EXPECT_EQ(h.panel->GetPanelControl(999), nullptr);
}

TEST(Lifecycle, HelpButtonOpensTheHelpPage) {
  PanelHarness h;
  h.Open();
  // shouldShowHelp answers false even though it opens the help page; the viewer records exactly
  // one opening and one registration.
  EXPECT_FALSE(h.panel->shouldShowHelp());
  auto& viewer = static_cast<HeadlessHelpViewer&>(*h.host.PlatformObject().helpViewer);
  ASSERT_EQ(viewer.opened.size(), 1u);
  EXPECT_EQ(viewer.opened[0].page, "TestHelp.htm");
  EXPECT_EQ(viewer.registered.size(), 1u);
}

// The plug-in base answers panels only to the print dialog of a host that
// has a PPD.
TEST(PluginEntry, PanelsOnlyForThePrintDialogWithAPpd) {
  static const FileBundle bundle(TestBundleDir());
  PanelHarness h;
  testpde::TestPDEPluginkvq27 plugin;
  plugin.initWithBundle(&bundle);
  // Exactly one panel is returned for the print dialog type on a host with a PPD. Any other dialog
  // type, a null host, or a host built with a null PPD gives an empty list.
  EXPECT_EQ(plugin.PDEPanelsForType(api::kPrintDialogType, &h.host).size(), 1u);
  EXPECT_TRUE(plugin.PDEPanelsForType("another dialog", &h.host).empty());
  EXPECT_TRUE(plugin.PDEPanelsForType(api::kPrintDialogType, nullptr).empty());
  host::DialogCallback withoutPpd(nullptr, "TestPrinter", Platform::Headless());
  EXPECT_TRUE(plugin.PDEPanelsForType(api::kPrintDialogType, &withoutPpd).empty());
}

// Every panel of the dialog takes the one constraint map the host keeps.
TEST(Lifecycle, PanelsShareTheDialogsConstraintMap) {
  PanelHarness h;
  // A second panel on the same host; after both ask for their option keys, they must hold the very
  // same map pointer.
  testpde::TestPDEkvq27 other(&h.host, &h.bundle);
  h.panel->supportedPPDOptionKeys();
  other.supportedPPDOptionKeys();
  ASSERT_NE(h.panel->Getxppd(), nullptr);
  EXPECT_EQ(h.panel->Getxppd(), other.Getxppd());
  EXPECT_FALSE(h.panel->Getxppd()->empty());
}

// Sub-window: OK commits what was typed, Cancel restores, Restore shows defaults.
TEST(SubWindow, OkCommitsCancelRestoresRestoreShowsDefaults) {
  PanelHarness h;
  h.Open();
  std::vector<std::string> titles;
  // The host runs modalDriver while the sub-window is shown modally; the lambda plays the user's
  // actions inside it. It is replaced before each of the three rounds.
  h.host.modalDriver = [&](api::WindowView& w) {
    // Records the window's title key on each run, so the expectation below also proves the window
    // ran exactly once.
    titles.push_back(w.WindowTitleKey().value_or(""));
    // Position 1 is row 0, which is written as ticket value "1", replacing the default "2".
    h.Choose(kWinList, 1);
    ASSERT_TRUE(h.Type(kWinText, "typed"));
    h.Press(kWinOK);
  };
  h.Press(kSetupButton);
  EXPECT_EQ(titles, std::vector<std::string>{"Test Window Title"});
  EXPECT_TRUE(h.panel->Window()->IsActived());
  EXPECT_EQ(h.panel->Window()->WindowTitle(), "Test Settings");
  ASSERT_TRUE(h.panel->shouldPrint());
  // What OK committed reaches the ticket only through the print that follows.
  EXPECT_EQ(h.Setting("TestWindowListTicketKey"), "1");
  EXPECT_EQ(h.Setting("PrintTypeUserNameTicketKey"), "typed");

  h.host.modalDriver = [&](api::WindowView&) {
    h.Choose(kWinList, 2);
    ASSERT_TRUE(h.Type(kWinText, "other"));
    h.Press(kWinCancel);
  };
  // Cancel throws away row 2 and "other", so the committed "1" and "typed" stay.
  h.Press(kSetupButton);
  ASSERT_TRUE(h.panel->saveValuesAndReturnError());  // the mark is cleared: this save writes
  // This second save is the one that would expose any value Cancel failed to restore.
  ASSERT_TRUE(h.panel->saveValuesAndReturnError());
  EXPECT_EQ(h.Setting("TestWindowListTicketKey"), "1");
  EXPECT_EQ(h.Setting("PrintTypeUserNameTicketKey"), "typed");

  h.host.modalDriver = [&](api::WindowView&) {
    // Restore only shows the defaults, row index 1 and "dflt"; OK is still what commits them.
    h.Press(kWinRestore);
    EXPECT_EQ(h.W(kWinList)->SelectedRow(), 1);
    EXPECT_EQ(h.W(kWinText)->StringValue(), "dflt");
    h.Press(kWinOK);
  };
  h.Press(kSetupButton);
  ASSERT_TRUE(h.panel->saveValuesAndReturnError());
  EXPECT_EQ(h.Setting("PrintTypeUserNameTicketKey"), "dflt");
}

TEST(SubWindow, OkStaysOpenWhileATextIsInvalid) {
  PanelHarness h;
  h.Open();
  int okPresses = 0;
  h.host.modalDriver = [&](api::WindowView& w) {
    // "caf\xC3\xA9" is set directly, so it bypasses the keystroke filter. OK must then fail
    // validation, keep the window running, and show one alert.
    h.W(kWinText)->SetStringValue("caf\xC3\xA9");
    h.Press(kWinOK);
    ++okPresses;
    EXPECT_TRUE(h.host.IsRunning(w));
    h.W(kWinText)->SetStringValue("cafe");
    h.Press(kWinOK);
    EXPECT_FALSE(h.host.IsRunning(w));
  };
  h.Press(kSetupButton);
  EXPECT_EQ(okPresses, 1);
  EXPECT_EQ(h.Alerts().shown.size(), 1u);
}

// Sub-windows whose reads or writes answer NO.
class RefusingWindow : public PopupWinInPanelEMF {
 public:
  // refuse makes both the read and the write answer false; the counters record how often the
  // panel's broadcasts reached this window.
  explicit RefusingWindow(bool refuse) : refuse_(refuse) {}
  bool GetValueFromPreset() override {
    ++reads;
    return !refuse_;
  }
  bool SetValueToTicket(PrintSettings* settings, bool lock) override {
    ++writes;
    // The base call still writes this window's own controls before the refusal is returned.
    BasePrintPanelEMF::SetValueToTicket(settings, lock);
    return !refuse_;
  }
  int reads = 0;
  int writes = 0;

 private:
  bool refuse_;
};

// Three windows, with the middle one refusing. The read broadcast stops right after it, so the
// third is never read, and the whole read fails. The write broadcast reaches all three and still
// reports the failure.
TEST(Broadcasts, ReadsStopAtTheFirstRefusingSubWindowWritesReachEveryOne) {
  BasePrintPanelEMF panel;
  panel.CreatePanel(nullptr);
  std::vector<RefusingWindow*> windows;
  for (bool refuse : {false, true, false}) {
    auto w = std::make_unique<RefusingWindow>(refuse);
    windows.push_back(w.get());
    panel.RunTimeAddNewWindow(std::move(w));
  }
  EXPECT_FALSE(panel.GetValueFromPreset());
  EXPECT_EQ(windows[0]->reads, 1);
  EXPECT_EQ(windows[1]->reads, 1);
  EXPECT_EQ(windows[2]->reads, 0);
  HeadlessPrintSettings settings;
  EXPECT_FALSE(panel.SetValueToTicket(&settings, false));
  for (RefusingWindow* w : windows) EXPECT_EQ(w->writes, 1);
}

TEST(Broadcasts, ControlWithoutWidgetIsReleasedNotAdded) {
  BasePrintPanelEMF panel;
  panel.CreatePanel(nullptr);
  // A LittleArrayEMF created without a widget is refused: the call returns 0 and the control group
  // array stays empty.
  EXPECT_EQ(panel.RunTimeAddNewControl(std::make_unique<LittleArrayEMF>()), 0);
  EXPECT_TRUE(panel.getCtrlGroupArrayRef().empty());
}

}  // namespace
}  // namespace kq::pde::test
