// The setting windows through pde-host: each writes its keys, refuses
// values past its limits with an alert that names them, converts between
// units; and the options line of a print, given to jobfilter, carries the
// finishing lines the filter writes for it.
#include "host_run.h"
#include "tests/streams/harness.h"
#include "tests/support/case_name.h"

namespace featurestest {
namespace {

// Runs the features panel's setting windows through pde-host and checks the option keys they
// write, the alerts they raise for values beyond their limits, and their millimetre and inch
// conversions. Each case opens the panel, runs steps that pick a page on the page list (tag 100),
// open a window with a button, type into its fields and press OK or Cancel. The result is then
// checked for the written key, the alert's message key and arguments, or a control's value. The
// last test hands the dialog's options line to jobfilter with the same PPD and looks for the PJL
// and PostScript lines it produces.
struct WriteCase {
  const char* name;
  const char* steps;  // after opening the panel
  const char* key;
  const char* value;
  const char* alertKey = nullptr;  // the one alert the steps show
};
KQ_CASE_PRINTS_AS_NAME(WriteCase)

class FeaturesWindows : public ::testing::TestWithParam<WriteCase> {};

// A case with no alertKey must show no alert at all; one with an alertKey must show exactly one
// alert with that key.
TEST_P(FeaturesWindows, WriteTheirKeys) {
  const WriteCase& c = GetParam();
  const HostRun r = Host(kOffice, kOpen + c.steps + "{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(r.doc["printed"].get<bool>());
  EXPECT_EQ(r.Option(Key(c.key)), c.value);
  const std::vector<json> alerts = r.Events("alert");
  ASSERT_EQ(alerts.size(), c.alertKey != nullptr ? 1u : 0u);
  if (c.alertKey != nullptr) {
    EXPECT_EQ(alerts[0]["alert"]["message_key"], c.alertKey);
  }
}

// SEP selects page 2 and sets the separator list to choice 2, ADV selects page 5, and LAYOUT
// selects page 3, sets QZSignature and sets tag 106; the other steps open windows from these
// pages.
#define SEP "{\"set\": 100, \"value\": 2}\n{\"set\": 105, \"value\": 2}\n"
#define ADV "{\"set\": 100, \"value\": 5}\n"
#define LAYOUT "{\"set\": 100, \"value\": 3}\n{\"set\": \"QZSignature\", \"value\": 2}\n{\"set\": 106, \"value\": 1}\n"
// Millimetre margins are written in tenths: 10.5 gives 105, and 0.59 inch is 14.986 mm, which
// gives 150. The stepper writes its value as is. Cancel keeps 127. The booklet margin is doubled:
// 25 gives 50, and 0.5 inch is 12.7 mm, taken as 13, which gives 26. Trimming sizes are in tenths,
// so the default 140.5 gives 1405. Separator pages are written sorted and space-separated. A
// cancelled empty list falls back to list choice 1 with alert Message22c.
INSTANTIATE_TEST_SUITE_P(
    Steps, FeaturesWindows,
    ::testing::Values(
        WriteCase{"SeparatorListSorted", SEP "{\"set\": 401, \"value\": \"10, 3,5\"}\n{\"press\": \"OK\"}\n",
                  "SeparatorPageTicket", "3 5 10"},
        WriteCase{"SeparatorAgainOnButton",
                  SEP "{\"set\": 401, \"value\": \"4\"}\n{\"press\": \"OK\"}\n{\"press\": 102}\n"
                      "{\"set\": 401, \"value\": \"2,9999\"}\n{\"press\": \"OK\"}\n",
                  "SeparatorPageTicket", "2 9999"},
        WriteCase{"SeparatorCancelledEmpty", SEP "{\"press\": \"Cancel\"}\n", "SeparatorPageListTicket", "1",
                  "Message22c"},
        WriteCase{"TabMarginMillimetres",
                  ADV "{\"set\": 123, \"value\": 1}\n{\"press\": 101}\n{\"set\": 213, \"value\": \"10.5\"}\n"
                      "{\"press\": \"OK\"}\n",
                  "TabMarginMMShiftTicket", "105"},
        WriteCase{"TabMarginFromInches",
                  ADV "{\"set\": 123, \"value\": 1}\n{\"press\": 101}\n{\"set\": 216, \"value\": 1}\n"
                      "{\"set\": 211, \"value\": \"0.59\"}\n{\"press\": \"OK\"}\n",
                  "TabMarginMMShiftTicket", "150"},
        WriteCase{"TabMarginStepper",
                  ADV "{\"set\": 123, \"value\": 1}\n{\"press\": 101}\n{\"set\": 214, \"value\": 128}\n"
                      "{\"press\": \"OK\"}\n",
                  "TabMarginMMShiftTicket", "128"},
        WriteCase{"TabMarginCancelled",
                  ADV "{\"set\": 123, \"value\": 1}\n{\"press\": 101}\n{\"set\": 213, \"value\": \"10.5\"}\n"
                      "{\"press\": \"Cancel\"}\n",
                  "TabMarginMMShiftTicket", "127"},
        WriteCase{"BookletMarginDoubled",
                  LAYOUT "{\"press\": 107}\n{\"set\": 313, \"value\": \"25\"}\n{\"press\": \"OK\"}\n",
                  "BookletMarginMMShiftTicket", "50"},
        WriteCase{"BookletMarginFromInches",
                  LAYOUT "{\"press\": 107}\n{\"set\": 316, \"value\": 1}\n{\"set\": 311, \"value\": \"0.5\"}\n"
                         "{\"press\": \"OK\"}\n",
                  "BookletMarginMMShiftTicket", "26"},
        WriteCase{"NumberInSequence",
                  ADV "{\"set\": 124, \"value\": 1}\n{\"press\": 111}\n{\"set\": 612, \"value\": \"7\"}\n"
                      "{\"press\": \"OK\"}\n",
                  "NumInSequenceLArrowTicket", "7"},
        WriteCase{"PagesPerOffset", ADV "{\"set\": 125, \"value\": 4}\n{\"set\": 602, \"value\": \"10\"}\n{\"press\": \"OK\"}\n",
                  "OffsetStackingPagesLArrowTicket", "10"},
        WriteCase{"CopiesPerOffset", ADV "{\"set\": 125, \"value\": 5}\n{\"set\": 702, \"value\": \"3\"}\n{\"press\": \"OK\"}\n",
                  "OffsetStackingUnitsLArrowTicket", "3"},
        WriteCase{"TrimmingDefault", ADV "{\"set\": 126, \"value\": 2}\n{\"press\": 112}\n{\"press\": \"OK\"}\n",
                  "TrimmerMMCuttingSizeTicket", "1405"},
        WriteCase{"TrimmingWidth",
                  ADV "{\"set\": 126, \"value\": 2}\n{\"press\": 112}\n{\"set\": 8008, \"value\": \"130.0\"}\n"
                      "{\"press\": \"OK\"}\n",
                  "TrimmerMMCuttingSizeTicket", "1300"},
        WriteCase{"ThreeEdgeHeight",
                  ADV "{\"set\": 126, \"value\": 3}\n{\"press\": 112}\n{\"set\": 9007, \"value\": \"190.0\"}\n"
                      "{\"press\": \"OK\"}\n",
                  "TrimmerHeightMMSizeTicket", "1900"}),
    [](const auto& param) { return std::string(param.param.name); });

// Values past a limit: the window shows its alert and stays open.
struct LimitCase {
  // The steps open the window and type, and the test itself presses OK.
  const char* name;
  const char* steps;  // open the window and type
  const char* messageKey;
  // The values the alert names, compared as a JSON array; empty when the message takes none.
  std::vector<std::string> args;
};
KQ_CASE_PRINTS_AS_NAME(LimitCase)

class FeaturesLimits : public ::testing::TestWithParam<LimitCase> {};

// After OK the last shown window must still not be the panel kind, which means the setting window
// stayed open.
TEST_P(FeaturesLimits, AreRefusedByAnAlert) {
  const LimitCase& c = GetParam();
  const HostRun r = Host(kOffice, kOpen + c.steps + "{\"press\": \"OK\"}\n{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> alerts = r.Events("alert");
  ASSERT_EQ(alerts.size(), 1u) << r.doc["events"].dump();
  EXPECT_EQ(alerts[0]["alert"]["message_key"], c.messageKey);
  EXPECT_EQ(alerts[0]["alert"]["args"], json(c.args));
  // The window is still the current one.
  const std::vector<json> shown = r.Events("window");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back()["window"], "com.korvane.vq.q27.pde.PrintFeaturesKind");
}

#define TAB ADV "{\"set\": 123, \"value\": 1}\n{\"press\": 101}\n"
#define TRIM ADV "{\"set\": 126, \"value\": 2}\n{\"press\": 112}\n"
#define TOPLOWER ADV "{\"set\": 126, \"value\": 3}\n{\"press\": 112}\n"
// Limits shown here: at most 15.0 mm and one decimal for the tab margin, so 0.60 inch (15.24 mm)
// fails while 0.59 passes. Separator pages go from 2 to 9999 with no empty entries and at most 20
// pages. Pages per offset must be at least 2. The trimming width's inch limits are the millimetre
// ones converted: 128.5/25.4 gives 5.06 and 146.5/25.4 gives 5.77.
INSTANTIATE_TEST_SUITE_P(
    Values, FeaturesLimits,
    ::testing::Values(
        LimitCase{"TabMarginAboveRange", TAB "{\"set\": 213, \"value\": \"15.1\"}\n", "Message22b", {}},
        LimitCase{"TabMarginTwoDecimals", TAB "{\"set\": 213, \"value\": \"1.25\"}\n", "Message22b", {}},
        LimitCase{"TabMarginInchAboveRange",
                  TAB "{\"set\": 216, \"value\": 1}\n{\"set\": 211, \"value\": \"0.60\"}\n", "Message22b2", {}},
        LimitCase{"SeparatorPageOne", SEP "{\"set\": 401, \"value\": \"1,5\"}\n", "Message22c", {}},
        LimitCase{"SeparatorTwoCommas", SEP "{\"set\": 401, \"value\": \"3,,5\"}\n", "Message22c", {}},
        LimitCase{"SeparatorPastLastPage", SEP "{\"set\": 401, \"value\": \"5,10000\"}\n", "Message22c", {}},
        LimitCase{"SeparatorTwentyOnePages",
                  SEP "{\"set\": 401, \"value\": \"2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22\"}\n",
                  "Message22d", {}},
        LimitCase{"PagesPerOffsetBelowTwo", ADV "{\"set\": 125, \"value\": 4}\n{\"set\": 602, \"value\": \"1\"}\n",
                  "Message22l", {}},
        LimitCase{"TrimmingWidthPastPaper", TRIM "{\"set\": 8008, \"value\": \"150.0\"}\n", "Message51",
                  {"128.5", "146.5"}},
        LimitCase{"TrimmingWidthInches", TRIM "{\"set\": 8005, \"value\": 1}\n{\"set\": 8003, \"value\": \"6.00\"}\n",
                  "Message51", {"5.06", "5.77"}},
        LimitCase{"ThreeEdgeBottomTrimTooSmall",
                  TOPLOWER "{\"set\": 9007, \"value\": \"197.9\"}\n{\"set\": 9025, \"value\": \"1.0\"}\n",
                  "Message67", {"182.0", "197.9"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Typing 12.7 mm and then switching to inches (216) shows 0.50 in the inch field and 50 in its
// stepper, and hides the millimetre field.
TEST(FeaturesWindows, UnitsFollowEachOther) {
  const HostRun r = Host(kOffice, kOpen + ADV "{\"set\": 123, \"value\": 1}\n{\"press\": 101}\n"
                                             "{\"set\": 213, \"value\": \"12.7\"}\n{\"set\": 216, \"value\": 1}\n"
                                             "{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Control(0, 211)["value"], "0.50");
  EXPECT_EQ(r.Control(0, 212)["value"], 50);
  EXPECT_FALSE(r.Control(0, 211)["hidden"].get<bool>());
  EXPECT_TRUE(r.Control(0, 213)["hidden"].get<bool>());
}

// The dialog's options line, given to jobfilter with the same PPD, gives
// the finishing lines and the separator PostScript.
TEST(FeaturesToFilter, TheOptionsLineReachesTheFinishingLines) {
  kq::test::HostCall call;
  call.ppd = kOffice;
  call.plugins = KQ_PLUGIN_DIR;
  // Without JSON output, the first line of the host's standard output is the options line that
  // printing produced.
  call.json = false;
  call.args = "--printer Features_Test";
  call.script = kOpen + SEP "{\"set\": 401, \"value\": \"10, 3,5\"}\n{\"press\": \"OK\"}\n" ADV
                "{\"set\": 123, \"value\": 1}\n{\"press\": 101}\n{\"set\": 213, \"value\": \"10.5\"}\n{\"press\": \"OK\"}\n"
                "{\"set\": 125, \"value\": 5}\n{\"set\": 702, \"value\": \"3\"}\n{\"press\": \"OK\"}\n"
                "{\"set\": 126, \"value\": 2}\n{\"press\": 112}\n{\"press\": \"OK\"}\n"
                "{\"set\": 100, \"value\": 4}\n{\"set\": \"QZStaple\", \"value\": 2}\n"
                "{\"print\": true}\n";
  const HostRun host = kq::test::RunPdeHost(call);
  ASSERT_EQ(host.status, 0) << host.err;
  kq::test::StreamCase job;
  job.ppd = kOffice;
  job.options = host.out.substr(0, host.out.find('\n'));
  // A minimal one-page DSC document is enough, since only the job-level lines and the separator
  // setup are checked.
  job.document = "%!PS-Adobe-3.0\n%%BeginProlog\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n%%Page: 1 1\nshowpage\n%%EOF\n";
  const kq::test::StreamRun run = kq::test::RunFilter(job);
  ASSERT_EQ(run.status, 0) << run.err;
  // Each line follows from the script: TABS=105 from the 10.5 mm tab margin, OCSN=3 from three
  // copies per offset, TRMR=1405 from the default trimming size, and the separator list 10, 3, 5
  // sorted into [3 5 10].
  for (const char* line : {"@PJL SET JOBATTR=\"@TABS=105\"\n", "@PJL SET JOBOFFSET=COPIES\n",
                           "@PJL SET JOBATTR=\"@OCSN=3\"\n", "@PJL SET JOBATTR=\"@TRMR=1405\"\n",
                           "@PJL SET JOBATTR=\"@TRFW=0\"\n", "@PJL SET JOBATTR=\"@MDOC=0\"\n",
                           "1 dict dup/SeparatorPages[3 5 10]put/Custom/ProcSet findresource/setcoverseparator get exec\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << job.options;
  }
  // Staple list value 2, set on page 4, is written as this PPD choice in the options line.
  EXPECT_NE(job.options.find("QZStaple=UpperLeftSingle"), std::string::npos) << job.options;
}

}  // namespace
}  // namespace featurestest
