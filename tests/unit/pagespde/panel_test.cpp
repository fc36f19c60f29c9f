// The special pages panel driven through pde-host as a user drives it: the
// editors add covers, inserted sheets and exceptions, the summary table
// moves, deletes and undoes, and the options line pde-host prints gives
// the filter's special-page attributes for the bindery model.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/streams/harness.h"
#include "tests/support/pde_host.h"

namespace {

using kq::test::HostRun;
using nlohmann::json;

const std::string kBinderyPpd = KQ_SOURCE_DIR "/examples/ppd/kq-p9300-bindery.ppd";
constexpr int kSummary = 104;

// Paper menu tags on the bindery PPD (sub-menu base + 1 + position).
constexpr int kA4 = 2002, kA5 = 2003, kLetter = 2005, kCustom = 2007;
constexpr int kYellow = 3003;
constexpr int kThick = 4002, kExtraThick = 4003, kTransparency = 4005;

HostRun Host(const std::string& script, const std::string& settings = "", bool asJson = true) {
  kq::test::HostCall call;
  call.ppd = kBinderyPpd;
  call.plugins = KQ_PLUGIN_DIR;
  call.script = script;
  call.settings = settings;
  call.json = asJson;
  HostRun r = kq::test::RunPdeHost(call);
  // A bundle problem fails every test of the plug-in.
  EXPECT_EQ(r.err.find("pde-host: warning:"), std::string::npos) << r.err;
  return r;
}

std::string Step(const json& step) { return step.dump() + "\n"; }
std::string Open() { return Step({{"open", "SpecialPagesKind"}}); }
std::string Press(const json& target) { return Step({{"press", target}}); }
std::string Set(int tag, const json& value) { return Step({{"set", tag}, {"value", value}}); }
std::string Item(int tag, int item) { return Step({{"set", tag}, {"item", item}}); }
std::string Answer(int button) { return Step({{"answer", button}}); }
std::string Show() { return Step({{"show", true}}); }
std::string Print() { return Step({{"print", true}}); }

// The summary rows of the `n`th shown window.
json Rows(const HostRun& r, size_t n) { return r.Control(n, kSummary)["rows"]; }

// Editor scripts, each from its Add button to OK.
std::string CoversDifferent() {
  return Press(100) + Set(200, 5) + Item(204, kA4) + Item(204, kThick) + Set(205, 2) + Set(209, 5) + Set(210, 1) +
         Press("OK");
}
std::string InsertsTyped(const std::string& pages) {
  return Press(101) + Set(3204, pages) + Item(3205, kLetter) + Item(3205, kYellow) + Set(3202, "2") + Press("OK");
}
std::string InsertBeforePageOne() { return Press(101) + Set(3201, 2) + Press("OK"); }
std::string ExceptionCustom() {
  return Press(102) + Set(301, "10-12") + Item(302, kCustom) + Press("OK") + Set(304, 3) + Press("OK");
}
// The custom size typed in inches: 12.99 (the widest, 330.0 mm) by 8.30
// (210.8 mm).
std::string ExceptionCustomInches() {
  return Press(102) + Set(301, "4") + Item(302, kCustom) + Set(5302, 1) + Set(5321, "12.99") + Set(5323, "8.30") +
         Press("OK") + Press("OK");
}
// The advanced window: A5 transparencies, which are clear.
std::string ExceptionAdvanced() {
  return Press(102) + Set(301, "7") + Set(302, 6) + Set(5403, 6) + Set(5401, 4) + Press("OK") + Press("OK");
}

// The special-page attribute lines of the stream the filter makes of the
// options line, without "@PJL SET JOBATTR=\"@".
std::string SpecialPageLines(const std::string& options) {
  kq::test::StreamCase c;
  c.ppd = kBinderyPpd;
  c.options = options;
  c.document = "%!PS-Adobe-3.0\nshowpage\n";
  const kq::test::StreamRun run = kq::test::RunFilter(c);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    for (const char* code : {"EFCV", "EBCV", "EIST", "EISC", "EOVS", "EOVE", "EMDP", "EMCT", "EMCP", "EMCW", "EMCH",
                             "EMCQ", "EMCC"}) {
      if (line.starts_with(std::string("@PJL SET JOBATTR=\"@") + code + "=")) lines += line.substr(19) + "\n";
    }
  }
  return lines;
}

struct DialogCase {
  const char* name;
  std::string steps;  // after opening the panel
  json rows;          // the summary after the steps
  const char* lines;  // what the filter sends for the printed options line
};

class SpecialPagesDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(SpecialPagesDialog, SummaryAndPrinterAttributes) {
  const DialogCase& c = GetParam();
  const HostRun shown = Host(Open() + c.steps + Show() + Print());
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(Rows(shown, 0), c.rows);
  const HostRun printed = Host(Open() + c.steps + Print(), "", false);
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(SpecialPageLines(printed.out), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, SpecialPagesDialog,
    ::testing::Values(
        DialogCase{"covers_on_tray_paper_and_from_the_interposer", CoversDifferent(),
                   json::array({json::array({"Front", "Cover", "Print on Side 1; A4, White, Thick"}),
                                json::array({"Back", "Cover", "Blank or Pre-Printed; Interposer"})}),
                   "EFCV=PRINTFRONT\"\nEMCP=FORMALSIZE\"\nEMCW=21000\"\nEMCH=29700\"\nEMCQ=THICK\"\nEMCC=WHITE\"\n"
                   "EBCV=PRINTNONE\"\nEMCT=TRAYT1\"\n"},
        // Typed "5,3": committed in page order; the sheet before page 1
        // goes first.
        DialogCase{"inserted_sheets_typed_out_of_order_and_before_page_one",
                   InsertsTyped("5,3") + InsertBeforePageOne(),
                   json::array({json::array({"Before Page 1", "Insert", "1 sheet(s); A4, White, Plain"}),
                                json::array({"3", "Insert", "2 sheet(s); Letter, Yellow, Plain"}),
                                json::array({"5", "Insert", "2 sheet(s); Letter, Yellow, Plain"})}),
                   "EIST=0\"\nEMCP=FORMALSIZE\"\nEMCW=21000\"\nEMCH=29700\"\nEMCQ=NORMAL\"\nEMCC=WHITE\"\nEISC=1\"\n"
                   "EIST=3\"\nEMCP=FORMALSIZE\"\nEMCW=21590\"\nEMCH=27940\"\nEMCQ=NORMAL\"\nEMCC=YELLOW\"\nEISC=2\"\n"
                   "EIST=5\"\nEMCP=FORMALSIZE\"\nEMCW=21590\"\nEMCH=27940\"\nEMCQ=NORMAL\"\nEMCC=YELLOW\"\nEISC=2\"\n"},
        // The bindery PPD's custom size is its seventh page size, not the
        // 33rd: the filter still sends the custom sheet with its size.
        DialogCase{"exception_range_on_a_custom_size", ExceptionCustom(),
                   json::array({json::array({"10-12", "Exception", "2-Sided, Long Edge; 210.0 x 297.0 mm, White, Plain"})}),
                   "EOVS=10\"\nEMCP=CUSTOM\"\nEMCW=21000\"\nEMCH=29700\"\nEMCQ=NORMAL\"\nEMCC=WHITE\"\nEMDP=DUPLEX\"\n"
                   "EOVE=12\"\n"},
        DialogCase{"custom_size_in_inches", ExceptionCustomInches(),
                   json::array({json::array({"4", "Exception", "1-Sided; 12.99 x 8.30 in, White, Plain"})}),
                   "EOVS=4\"\nEMCP=CUSTOM\"\nEMCW=33000\"\nEMCH=21080\"\nEMCQ=NORMAL\"\nEMCC=WHITE\"\nEMDP=SIMPLEX\"\n"
                   "EOVE=4\"\n"},
        DialogCase{"paper_from_the_advanced_window", ExceptionAdvanced(),
                   json::array({json::array({"7", "Exception", "1-Sided; A5, Clear, Transparency"})}),
                   "EOVS=7\"\nEMCP=FORMALSIZE\"\nEMCW=14800\"\nEMCH=21000\"\nEMCQ=TRANSPARENCY\"\nEMCC=CLEAR\"\n"
                   "EMDP=SIMPLEX\"\nEOVE=7\"\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Deletion asks first: cancelled nothing changes; confirmed the row goes
// and Undo brings it back with its selection.
TEST(SpecialPagesPanel, DeleteConfirmedOrCancelledThenUndo) {
  const std::string list = InsertsTyped("3,5");
  const HostRun r = Host(Open() + list + Set(kSummary, json::array({2})) + Answer(2) + Press(106) + Show() +
                         Answer(1) + Press(106) + Show() + Press(108) + Show());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> alerts = r.Events("alert");
  ASSERT_EQ(alerts.size(), 2u);
  for (const json& a : alerts) {
    EXPECT_EQ(a["alert"]["message_key"], "Delete Selected Special Pages");
    EXPECT_EQ(a["alert"]["buttons"], json::array({"Delete", "Cancel"}));
  }
  EXPECT_EQ(Rows(r, 0).size(), 2u);
  EXPECT_EQ(Rows(r, 1), json::array({json::array({"3", "Insert", "2 sheet(s); Letter, Yellow, Plain"})}));
  EXPECT_EQ(r.Control(1, 108)["enabled"], true);
  EXPECT_EQ(Rows(r, 2).size(), 2u);
  EXPECT_EQ(r.Control(2, kSummary)["value"], json::array({2}));
  EXPECT_EQ(r.Control(2, 108)["enabled"], false);
}

// Sheets after one page move among themselves; covers are selected
// together and never move.
TEST(SpecialPagesPanel, MovesSheetsOfOnePageAndPairsCovers) {
  const std::string list = CoversDifferent() + Press(101) + Set(3204, "5") + Press("OK") + Press(101) +
                           Set(3204, "5") + Set(3202, "3") + Press("OK");
  const HostRun r = Host(Open() + list + Set(kSummary, json::array({3})) + Show() + Press(109) + Show() +
                         Set(kSummary, json::array({1})) + Show());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Control(0, 109)["enabled"], true);
  EXPECT_EQ(r.Control(0, 110)["enabled"], false);
  EXPECT_EQ(Rows(r, 1)[1][2], "3 sheet(s); A4, White, Plain");
  EXPECT_EQ(r.Control(1, kSummary)["value"], json::array({2}));
  EXPECT_EQ(r.Control(2, kSummary)["value"], json::array({1, 4}));
  EXPECT_EQ(r.Control(2, 109)["enabled"], false);
  EXPECT_EQ(r.Control(2, 110)["enabled"], false);
}

// A double-click opens the editor of the row's kind on that row.
TEST(SpecialPagesPanel, DoubleClickEditsTheRecord) {
  const HostRun r = Host(Open() + InsertsTyped("4") + Set(kSummary, json::array({1})) +
                         Step({{"activate", kSummary}}) + Show() + Set(3202, "7") + Set(3204, "6") + Press("OK") +
                         Show());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> shown = r.Events("window");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["window"], "Edit Inserts Windows");
  EXPECT_EQ(r.Control(0, 3204)["value"], "4");
  EXPECT_EQ(Rows(r, 1), json::array({json::array({"6", "Insert", "7 sheet(s); Letter, Yellow, Plain"})}));
}

struct ListLimit {
  const char* name;
  std::string steps;
  const char* key;
  json args;
};

class PageListAlerts : public ::testing::TestWithParam<ListLimit> {};

// A page list, quantity or custom size the window cannot take shows its
// message with its arguments and keeps the window open.
TEST_P(PageListAlerts, ShowsTheMessageAndStaysOpen) {
  const HostRun r = Host(Open() + GetParam().steps + Press("OK") + Show());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> alerts = r.Events("alert");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]["alert"]["message_key"], GetParam().key);
  EXPECT_EQ(alerts[0]["alert"]["args"], GetParam().args);
  EXPECT_NE(r.Events("window")[0]["window"], "com.korvane.vq.q27.pde.SpecialPagesKind");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PageListAlerts,
    ::testing::Values(ListLimit{"too_many_sheets", Press(101) + Set(3204, "1-251"), "Warning47", json::array({"250"})},
                      ListLimit{"page_past_the_last", Press(101) + Set(3204, "65001"), "Warning44",
                                json::array({"0", "65000"})},
                      ListLimit{"descending_range", Press(102) + Set(301, "9-5"), "Warning50", json::array()},
                      ListLimit{"quantity_out_of_range", Press(101) + Set(3204, "2") + Set(3202, "0"), "Warning45",
                                json::array()},
                      ListLimit{"custom_width_past_its_range", Press(102) + Item(302, kCustom) + Set(5311, "330.1"),
                                "Message22_Millimeters_Width", json::array({"100.0", "330.0"})},
                      ListLimit{"custom_length_with_two_decimals", Press(102) + Item(302, kCustom) + Set(5313, "210.55"),
                                "Message22_Millimeters_Length", json::array({"148.0", "488.0"})},
                      ListLimit{"inch_width_with_one_decimal",
                                Press(102) + Item(302, kCustom) + Set(5302, 1) + Set(5321, "8.3"),
                                "Message22_Inchs_Width", json::array({"3.94", "12.99"})}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The records of an earlier run's options line rebuild the same table.
TEST(SpecialPagesPanel, SettingsRestoreTheSameTable) {
  const std::string steps = CoversDifferent() + InsertsTyped("5,3") + ExceptionCustom();
  const HostRun first = Host(Open() + steps + Show() + Print(), "", false);
  ASSERT_EQ(first.status, 0) << first.err;
  const HostRun shown = Host(Open() + steps + Show());
  const HostRun restored = Host(Open() + Show(), first.out);
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(Rows(restored, 0), Rows(shown, 0));
  EXPECT_EQ(Rows(restored, 0).size(), 5u);
}

// The paper menu: a transparency is clear and cannot be printed with the
// short edge item's duplex choice (the bindery PPD's constraint); A5 rules
// out extra thick paper.
TEST(SpecialPagesPanel, PaperMenuRulesAndConflicts) {
  const HostRun r = Host(Open() + Press(102) + Item(302, kTransparency) + Show() + Item(302, kThick) +
                         Item(302, kA5) + Set(304, 4) + Show());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Control(0, 303)["value"], "Page Size: A4\nPaper Color: Clear\nPaper Type: Transparency\n");
  EXPECT_EQ(r.Control(0, 304)["items"][3]["enabled"], false);
  const json menu = r.Control(1, 302);
  auto item = [&](int tag) {
    for (const json& top : menu["items"]) {
      for (const json& sub : top.value("items", json::array())) {
        if (sub.value("tag", 0) == tag) return sub;
      }
    }
    return json();
  };
  EXPECT_EQ(item(kExtraThick)["enabled"], false);
  EXPECT_EQ(item(kTransparency)["enabled"], false);
  EXPECT_EQ(item(kThick)["enabled"], true);
}

// The custom-size window shows both units of one size; the unit cannot
// change while a shown field is invalid.
TEST(SpecialPagesPanel, CustomSizeUnitsFollowEachOther) {
  const HostRun r = Host(Open() + Press(102) + Item(302, kCustom) + Show() + Set(5311, "1") + Set(5302, 1) + Show() +
                         Set(5311, "330.0") + Set(5302, 1) + Show());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Control(0, 5321)["value"], "8.27");
  EXPECT_EQ(r.Control(0, 5323)["value"], "11.69");
  EXPECT_EQ(r.Control(0, 5321)["hidden"], true);
  EXPECT_EQ(r.Control(1, 5301)["value"], 1);
  EXPECT_EQ(r.Control(1, 5321)["hidden"], true);
  EXPECT_EQ(r.Events("alert").size(), 1u);
  EXPECT_EQ(r.Control(2, 5321)["value"], "12.99");
  EXPECT_EQ(r.Control(2, 5321)["hidden"], false);
  EXPECT_EQ(r.Control(2, 5311)["hidden"], true);
}

}  // namespace
