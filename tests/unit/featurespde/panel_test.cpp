// The printing features panel through pde-host: offered by the product
// mode, its groups and pages built from the PPD, no option with two
// controls, constraints and the restrictions of the other panels'
// settings, and a PPD without generic options.
#include <map>

#include "host_run.h"
#include "tests/support/case_name.h"

namespace featurestest {
namespace {

// Runs the printing features plug-in through pde-host with scripted steps and checks its JSON
// result. The tests check which PPDs make it offer its panel, that no PPD keyword has two controls
// and the built-in options keep their fixed tags, how options spread across pages, that
// constraints disable list items, and that settings from other panels disable and reset controls.
// Each test calls Host with a PPD, a script of open, set, press, show and print steps, and
// optional settings. It then reads controls by window index and tag, the marked PPD choices, or
// the written options. Tag 100 is the page list and tag 96 is the warning text shown when the PPD
// has no generic options.
struct OfferCase {
  const char* name;
  std::string ppd;
  bool offered;
};
KQ_CASE_PRINTS_AS_NAME(OfferCase)

class FeaturesOffered : public ::testing::TestWithParam<OfferCase> {};

// Only panels whose plugin is featurespde are counted, so an offering PPD must give exactly one
// panel of the expected kind and the skeleton fixture none; a print step alone is enough to get
// the panel list.
TEST_P(FeaturesOffered, ByTheProductModeWithItsHelpPages) {
  const OfferCase& c = GetParam();
  const HostRun r = Host(c.ppd, "{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Other plug-ins of the directory may offer panels too.
  int offered = 0;
  for (const json& panel : r.doc["panels"]) {
    if (panel["plugin"] != "featurespde") continue;
    ++offered;
    EXPECT_EQ(panel["kind"], "com.korvane.vq.q27.pde.PrintFeaturesKind");
  }
  EXPECT_EQ(offered, c.offered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ppds, FeaturesOffered,
    ::testing::Values(OfferCase{"OfficeLayout00", Sample("kq-c4500-utf8.ppd"), true},
                      OfferCase{"Production", Sample("kq-p9100-production.ppd"), true},
                      OfferCase{"Bindery", Sample("kq-p9300-bindery.ppd"), true},
                      OfferCase{"MonoMode01", Sample("kq-m3000-legacy.ppd"), true},
                      OfferCase{"WithoutAttribute", Fixture("skeleton.ppd"), false}),
    [](const auto& param) { return std::string(param.param.name); });

// Every PPD keyword has at most one control: the built-in groups' options
// are kept out of the generic groups by the exclusion lists.
class FeaturesExclusion : public ::testing::TestWithParam<const char*> {};

// The count must not be empty, so a PPD that produced no keyword controls cannot pass without
// checking anything.
TEST_P(FeaturesExclusion, NoOptionHasTwoControls) {
  const HostRun r = Host(GetParam(), kOpen + "{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<std::string, int> count;
  for (const json& c : PpdControls(r, 0)) ++count[c["ppd"].get<std::string>()];
  ASSERT_FALSE(count.empty());
  for (const auto& [keyword, n] : count) EXPECT_EQ(n, 1) << keyword;
  // The built-in options sit on their fixed tags.
  const std::map<std::string, int> builtIn = {{"QZIntSheet", 105}, {"QZTabMarginShiftEx", 123},
                                              {"QZTabNumberInSequence", 124}, {"QZJog", 125}, {"QZTrimming", 126}};
  // Each built-in keyword is checked only if that PPD has it, since not every PPD in the list
  // declares all five.
  for (const auto& [keyword, tag] : builtIn) {
    if (count.count(keyword) != 0) {
      EXPECT_EQ(r.Control(0, tag)["ppd"], keyword);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ppds, FeaturesExclusion,
                         ::testing::Values(KQ_SOURCE_DIR "/examples/ppd/kq-c4500-utf8.ppd",
                                           KQ_SOURCE_DIR "/examples/ppd/kq-p9100-production.ppd",
                                           KQ_SOURCE_DIR "/examples/ppd/kq-p9300-bindery.ppd",
                                           KQ_FIXTURES_DIR "/ppd/features_pages.ppd",
                                           KQ_FIXTURES_DIR "/ppd/features_builtin_only.ppd"));

// Pages 2 to 4 are the three finishing pages: 13 generic options split 6 + 6 + 1. The single row
// on page 4 is a pick-many option with no keyword control, so its count is 0. Tag 1006 comes after
// the six rows of page 2 and so lands on page 3.
TEST(FeaturesGroups, ThirteenOptionsMakeThreePagesOfSixSixAndOne) {
  const HostRun r = Host(Fixture("features_pages.ppd"), kOpen + "{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> titles;
  const json pageList = r.Control(0, 100);
  for (const json& item : pageList["items"]) titles.push_back(item["title"]);
  EXPECT_EQ(titles, (std::vector<std::string>{"Covers and Separators", "Finishing 1", "Finishing 2", "Finishing 3",
                                              "Advanced Features"}));
  std::map<int, int> rows;  // page → controls with a keyword
  for (const json& c : PpdControls(r, 0)) ++rows[c["page"].get<int>()];
  EXPECT_EQ(rows[2], 6);
  EXPECT_EQ(rows[3], 6);
  EXPECT_EQ(rows[4], 0);  // its one row is a pick-many option: no control
  EXPECT_EQ(r.Control(0, 1006)["ppd"], "QZTwoRepeatPrint");
  EXPECT_EQ(r.Control(0, 1006)["page"], 3);
  EXPECT_TRUE(r.Control(0, 96)["hidden"].get<bool>());  // generic options exist: no warning
}

struct PageCase {
  const char* name;
  const char* steps;
  int status;
  const char* marked;
};
KQ_CASE_PRINTS_AS_NAME(PageCase)

class FeaturesPages : public ::testing::TestWithParam<PageCase> {};

// Tag 1006 sits on page 3, so setting it fails with exit status 1 unless the page list first
// selects page 3; once it does, value 2 marks the option On.
TEST_P(FeaturesPages, AControlOnPageTwoIsSetThroughThePageList) {
  const PageCase& c = GetParam();
  const HostRun r =
      Host(Fixture("features_pages.ppd"), kOpen + c.steps + "{\"set\": 1006, \"value\": 2}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, c.status) << r.err;
  if (c.status == 0) {
    EXPECT_EQ(r.Marked("QZTwoRepeatPrint"), c.marked);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FeaturesPages,
                         ::testing::Values(PageCase{"PageNotShown", "", 1, ""},
                                           PageCase{"ChosenPage", "{\"set\": 100, \"value\": 3}\n", 0, "On"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Staple is set on page 2 and then marked On; in the punch list the first item stays enabled while
// the second is disabled by its constraint with staple.
TEST(FeaturesGroups, AConstraintBetweenTwoGenericOptionsShowsDisabled) {
  const HostRun r = Host(Fixture("features_pages.ppd"),
                         kOpen + "{\"set\": 100, \"value\": 2}\n{\"set\": \"QZStaple\", \"value\": 2}\n{\"show\": true}\n"
                                 "{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Marked("QZStaple"), "On");
  const json punch = r.Control(0, 1001);
  EXPECT_EQ(punch["ppd"], "QZPunch");
  EXPECT_TRUE(punch["items"][0]["enabled"].get<bool>());
  EXPECT_FALSE(punch["items"][1]["enabled"].get<bool>());
}

// Without generic options the warning text on tag 96 is visible. The built-in separator window
// still writes its keys: list choice 2 and typed page 7 reach the options.
TEST(FeaturesGroups, WithoutGenericOptionsTheBuiltInGroupsStillWork) {
  const HostRun r = Host(Fixture("features_builtin_only.ppd"),
                         kOpen + "{\"show\": true}\n{\"set\": 105, \"value\": 2}\n{\"set\": 401, \"value\": \"7\"}\n"
                                 "{\"press\": \"OK\"}\n{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.Control(0, 96)["hidden"].get<bool>());
  EXPECT_EQ(r.Control(0, 96)["value"],
            "This printer's PPD has no option for the printer's own groups; only the built-in groups are shown.");
  EXPECT_EQ(r.Option(Key("SeparatorPageListTicket")), "2");
  EXPECT_EQ(r.Option(Key("SeparatorPageTicket")), "7");
}

// The other panels' settings restrict lists: the restore lists show the
// PPD default and are disabled, the mailbox disable list keeps its value.
struct RestrictionCase {
  const char* name;
  const char* settings;
  const char* keyword;
  int tag;
  bool enabled;
  int value;
};
KQ_CASE_PRINTS_AS_NAME(RestrictionCase)

class FeaturesRestrictions : public ::testing::TestWithParam<RestrictionCase> {};

// Each case starts with staple, mixed size and slip sheet all set On and adds one setting from
// another panel; both the enabled state and the value the list then shows are checked.
TEST_P(FeaturesRestrictions, FollowTheOtherPanelsSettings) {
  const RestrictionCase& c = GetParam();
  const HostRun r = Host(Fixture("features_pages.ppd"), kOpen + "{\"show\": true}\n{\"print\": true}\n",
                         std::string("QZStaple=On QZMixSizePrint=On QZSlipSheet=On ") + c.settings);
  ASSERT_EQ(r.status, 0) << r.err;
  const json control = r.Control(0, c.tag);
  ASSERT_EQ(control["ppd"], c.keyword);
  EXPECT_EQ(control["enabled"].get<bool>(), c.enabled);
  EXPECT_EQ(control["value"].get<int>(), c.value);
}

// Print type 5 disables staple and resets it to 1. It also disables mixed sizes but leaves them at
// 2. A special page count of 1 resets slip sheets to 1. Print type 3 changes neither.
INSTANTIATE_TEST_SUITE_P(
    Settings, FeaturesRestrictions,
    ::testing::Values(
        RestrictionCase{"NoneKeepsStaple", "", "QZStaple", 1000, true, 2},
        RestrictionCase{"MailboxRestoresStaple", "com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=5", "QZStaple",
                        1000, false, 1},
        RestrictionCase{"MailboxDisablesMixedSizes", "com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=5",
                        "QZMixSizePrint", 1007, false, 2},
        RestrictionCase{"SpecialPagesRestoreSlipSheets",
                        "com.korvane.vq.tqa.printsettings.SpecialPageRecordCountTicket=1", "QZSlipSheet", 1004, false,
                        1},
        RestrictionCase{"OtherPrintTypeKeepsMixedSizes", "com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=3",
                        "QZMixSizePrint", 1007, true, 2}),
    [](const auto& param) { return std::string(param.param.name); });

// Any watermark name in the settings disables line weight and puts it back to 3, even though the
// settings chose another value.
TEST(FeaturesRestrictions, AWatermarkRestoresLineWeight) {
  const HostRun r = Host(kOffice, kOpen + "{\"show\": true}\n", "QZLineWeightAdjustment=Strongly1 "
                                                                 "com.korvane.vq.tqa.printsettings.WMARKNameTicket=Draft");
  ASSERT_EQ(r.status, 0) << r.err;
  const json control = r.Control(0, 1001);
  ASSERT_EQ(control["ppd"], "QZLineWeightAdjustment");
  EXPECT_FALSE(control["enabled"].get<bool>());
  EXPECT_EQ(control["value"], 3);  // Normal, the PPD default
}

}  // namespace
}  // namespace featurestest
