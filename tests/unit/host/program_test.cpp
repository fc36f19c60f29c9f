// pde-host run as a user runs it, on the test plug-ins: scripted panels,
// the options line handed to jobfilter, script and usage errors, two
// plug-ins built from one framework in one process.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/credential/base64.h"
#include "tests/support/case_name.h"
#include "tests/support/pde_host.h"
#include "tests/unit/credential/credential_test_support.h"

namespace {

namespace fs = std::filesystem;
using kq::test::HostRun;
using kq::test::Quote;
using kq::test::Shell;
using kq::test::ShellResult;
using kq::test::Slurp;
using kq::test::TempDir;
using nlohmann::json;

// The fixture PPD is shared by every pde-host call and by the jobfilter run below.
const std::string kPpd = KQ_FIXTURES_DIR "/ppd/panel_controls.ppd";

// pde-host on the fixture PPD and the test plug-ins, without --json.
kq::test::HostCall OnFixture(const std::string& plugins = KQ_TEST_PLUGIN_DIR) {
  kq::test::HostCall call;
  call.ppd = kPpd;
  call.plugins = plugins;
  // Without --json only the options line is printed, and the HostRun has no parsed document.
  call.json = false;
  return call;
}

HostRun Host(const std::string& args, const std::string& plugins = KQ_TEST_PLUGIN_DIR) {
  kq::test::HostCall call = OnFixture(plugins);
  call.args = args;
  // The flags are passed as given, and no script is run.
  return kq::test::RunPdeHost(call);
}

// With `document`, --json and the result document parsed.
HostRun HostScript(const std::string& script, bool document = false) {
  // The script is run on the fixture PPD and the test plug-ins. The document is read only when
  // document is true.
  kq::test::HostCall call = OnFixture();
  call.script = script;
  call.json = document;
  return kq::test::RunPdeHost(call);
}

// Secure print with a user name typed in the sub-window and a password.
const char* kSecurePrint = R"(# the user chooses secure print
{"open": "TestKind"}
{"set": 101, "value": 2}
{"press": 110}
{"set": 202, "value": "alice"}
{"press": "OK"}
{"set": 107, "value": "Secret7"}
{"set": "QZColorMode", "value": 2}
{"print": true}
)";

TEST(PdeHost, OptionsLineGivesJobfilterTheExpectedHeader) {
  // This uses the 2048-bit test device key. The jobfilter run gets TestPublicKey(2048) through
  // KQ_DEVICE_PUBLIC_KEY, and the blob it writes is opened with TestPrivateKey(2048).
  kq::credtest::UseTestDeviceKey(2048);
  const HostRun host = HostScript(kSecurePrint);
  ASSERT_EQ(host.status, 0) << host.err;
  ASSERT_FALSE(host.out.empty());
  // pde-host prints one line ending in a newline. The line without it is handed to jobfilter as
  // its options argument.
  ASSERT_EQ(host.out.back(), '\n');
  const std::string line = host.out.substr(0, host.out.size() - 1);
  EXPECT_NE(line.find("com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=2"), std::string::npos);
  EXPECT_NE(line.find("QZColorMode=Color"), std::string::npos);
  EXPECT_EQ(line.find("Secret7"), std::string::npos);

  TempDir dir;
  // A one-page PostScript job with DSC comments serves as jobfilter's input file.
  const std::string doc = dir.Write("doc.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nshowpage\n%%EOF\n");
  // The operands follow the CUPS filter order: job id 7, user alice, title doc, one copy, the
  // options line, the file.
  const ShellResult filter = Shell("PPD=" + Quote(kPpd) + " TMPDIR=" + Quote(dir.path()) + " KQ_DEVICE_PUBLIC_KEY=" +
                                   Quote(kq::credtest::TestPublicKey(2048)) + " " + KQ_JOBFILTER + " 7 alice doc 1 " +
                                   Quote(line) + " " + Quote(doc));
  ASSERT_EQ(filter.status, 0) << filter.err;
  // The three hold lines must appear together, the third ending in "\r\n".
  EXPECT_NE(filter.out.find("@PJL SET HOLD=STORE\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET USERNAME=\"alice\"\r\n"),
            std::string::npos);
  const std::string marker = "@PJL SET HOLDENCRYPTKEY=\"";
  const size_t at = filter.out.find(marker);
  ASSERT_NE(at, std::string::npos);
  // The base64 text runs from the end of the marker up to the next double quote.
  const size_t end = filter.out.find('"', at + marker.size());
  const std::string b64 = filter.out.substr(at + marker.size(), end - at - marker.size());
  // Base64 decodes to fewer bytes than its text, so a buffer of the text's length is enough.
  // length receives the decoded size, and the last argument is the buffer's capacity.
  kq::credtest::Bytes blob(b64.size());
  int length = 0;
  ASSERT_EQ(kq::credential::XSPB64ToBin(b64.data(), static_cast<int>(b64.size()), blob.data(), &length,
                                        static_cast<int>(blob.size())),
            0);
  blob.resize(static_cast<size_t>(length));
  // Only the private key of the same test pair recovers the password from the header.
  EXPECT_EQ(kq::credtest::OpenBlobWithLibrary(blob, kq::credtest::TestPrivateKey(2048)), "Secret7");
}

// A message must name line, the 1-based line of the script that is refused.
struct ErrorCase {
  const char* name;
  const char* script;
  int line;
};
KQ_CASE_PRINTS_AS_NAME(ErrorCase)

class ScriptError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptError, NamesItsLineExitsOneAndPrintsNothing) {
  const HostRun r = HostScript(GetParam().script);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The run must stop with status 1 before printing anything.
  EXPECT_NE(r.err.find("pde-host: script line " + std::to_string(GetParam().line) + ": "), std::string::npos) << r.err;
}

#define OPEN "{\"open\": \"TestKind\"}\n"

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptError,
    ::testing::Values(
        ErrorCase{"UnknownPanel", "{\"open\": \"NoSuchKind\"}\n", 1},
        ErrorCase{"MalformedJson", OPEN "\n{\"set\": 101,\n", 3},
        ErrorCase{"NotAnObject", OPEN "[1, 2]\n", 2},
        ErrorCase{"UnknownStep", OPEN "{\"wave\": true}\n", 2},
        ErrorCase{"TwoVerbs", OPEN "{\"press\": 110, \"show\": true}\n", 2},
        ErrorCase{"UnknownKey", OPEN "{\"set\": 101, \"valeu\": 2}\n", 2},
        ErrorCase{"ValueAndItem", OPEN "{\"set\": 128, \"value\": 1, \"item\": 1001}\n", 2},
        ErrorCase{"TargetNotFound", "# comment\n" OPEN "{\"set\": 999, \"value\": 1}\n", 3},
        ErrorCase{"TargetOfWrongType", OPEN "{\"press\": [110]}\n", 2},
        ErrorCase{"EmptyTargetName", OPEN "{\"press\": \"\"}\n", 2},
        ErrorCase{"ListPositionPastItems", OPEN "{\"set\": 101, \"value\": 4}\n", 2},
        ErrorCase{"ListPositionAsString", OPEN "{\"set\": 101, \"value\": \"2\"}\n", 2},
        ErrorCase{"StepperPastRange", OPEN "{\"set\": 105, \"value\": 60}\n", 2},
        ErrorCase{"StaticTakesNoValue", OPEN "{\"set\": 108, \"value\": \"x\"}\n", 2},
        ErrorCase{"DisabledControl", OPEN "{\"set\": 102, \"value\": 1}\n{\"set\": 105, \"value\": 3}\n", 3},
        ErrorCase{"HiddenControl", OPEN "{\"set\": 101, \"value\": 3}\n{\"set\": 106, \"value\": \"a\"}\n", 3},
        ErrorCase{"PressOnNonButton", OPEN "{\"press\": 101}\n", 2},
        ErrorCase{"OpenInsideSubWindow", OPEN "{\"press\": 110}\n{\"open\": \"TestKind\"}\n", 3},
        ErrorCase{"PrintInsideSubWindow", OPEN "{\"press\": 110}\n{\"print\": true}\n", 3},
        ErrorCase{"SummaryInsideSubWindow", OPEN "{\"press\": 110}\n{\"summary\": \"TestKind\"}\n", 3},
        ErrorCase{"PpdInsideSubWindow", OPEN "{\"press\": 110}\n{\"ppd\": {\"QZColorMode\": \"Color\"}}\n", 3},
        ErrorCase{"UnknownPpdChoice", "{\"ppd\": {\"QZColorMode\": \"Black\", \"QZDensity\": \"9\"}}\n", 1},
        ErrorCase{"DisabledListItem",
                  OPEN "{\"set\": \"QZTonerSave\", \"value\": 1}\n{\"set\": \"QZColorMode\", \"value\": 3}\n", 3},
        ErrorCase{"NoPanelShown", "{\"set\": 101, \"value\": 1}\n", 1},
        ErrorCase{"ShowTakesTrue", OPEN "{\"show\": 1}\n", 2},
        // The later kinds: tables, clocks, colour wells, pages, menus, alerts, sheets.
        ErrorCase{"ActivateNonTable", OPEN "{\"activate\": 101}\n", 2},
        ErrorCase{"TableRowPastRows", OPEN "{\"set\": 120, \"value\": [1, 4]}\n", 2},
        ErrorCase{"TableRowsNotAList", OPEN "{\"set\": 120, \"value\": 1}\n", 2},
        ErrorCase{"TimeHourPast23", OPEN "{\"set\": 122, \"value\": \"24:00\"}\n", 2},
        ErrorCase{"TimeWithoutTwoDigits", OPEN "{\"set\": 122, \"value\": \"8:30\"}\n", 2},
        ErrorCase{"ColourPastOne", OPEN "{\"set\": 123, \"value\": [0, 0, 1.5]}\n", 2},
        ErrorCase{"ColourOfTwoComponents", OPEN "{\"set\": 123, \"value\": [0, 1]}\n", 2},
        ErrorCase{"ControlOnPageNotShown", OPEN "{\"set\": 127, \"value\": 3}\n", 2},
        ErrorCase{"ControlOnPageNoLongerShown",
                  OPEN "{\"set\": 124, \"value\": 2}\n{\"set\": 127, \"value\": 3}\n{\"set\": 124, \"value\": 1}\n"
                       "{\"set\": 127, \"value\": 5}\n",
                  5},
        ErrorCase{"UnknownItemTag", OPEN "{\"set\": 128, \"item\": 9999}\n", 2},
        ErrorCase{"ItemOnlyOpensSubMenu", OPEN "{\"set\": 128, \"value\": 2}\n", 2},
        ErrorCase{"DisabledItem", OPEN "{\"set\": 128, \"item\": 1003}\n", 2},
        ErrorCase{"HiddenItemInSubSubMenu", OPEN "{\"set\": 128, \"item\": 1202}\n", 2},
        ErrorCase{"ItemOfNonList", OPEN "{\"set\": 122, \"item\": 1}\n", 2},
        ErrorCase{"ItemTagAsString", OPEN "{\"set\": 128, \"item\": \"1001\"}\n", 2},
        ErrorCase{"AnswerPastTheAlertsButtons", OPEN "{\"answer\": 4}\n{\"press\": 130}\n", 2},
        ErrorCase{"AnswerAsString", OPEN "{\"answer\": \"1\"}\n", 2},
        ErrorCase{"FileAsNumber", OPEN "{\"file\": 3}\n", 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct UsageCase {
  const char* name;
  const char* command;  // after the program's path
  int status;
  // The empty string is found in any text, so such a case checks only the status and the empty
  // output.
  const char* stderrHas;  // "" for nothing in particular
};
KQ_CASE_PRINTS_AS_NAME(UsageCase)

class Usage : public ::testing::TestWithParam<UsageCase> {};

// The FIFO has no writer: opening it for reading would wait for ever; the
// shell's timeout turns a hang into status 124.
TEST_P(Usage, ExitsTwoWithoutOutput) {
  TempDir dir;
  // The FIFO serves both as a PPD and as a script that pde-host must refuse without opening it.
  ASSERT_EQ(mkfifo(dir.Path("fifo.ppd").c_str(), 0600), 0);
  std::string command = GetParam().command;
  // "@DIR@" is five characters long. Every occurrence is replaced by the temporary directory.
  for (size_t at; (at = command.find("@DIR@")) != std::string::npos;) command.replace(at, 5, dir.path());
  // Changing into the fixtures directory lets "panel_controls.ppd" resolve as a relative path.
  // CUPS_SERVER points at a socket that does not exist, so --printer finds no scheduler.
  const ShellResult r = Shell("cd " + Quote(KQ_FIXTURES_DIR "/ppd") + " && CUPS_SERVER=" + Quote(dir.Path("no.sock")) +
                              " timeout 20 " + KQ_PDE_HOST + " " + command);
  // A hang would show up as status 124, not 2.
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(GetParam().stderrHas), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Usage,
    ::testing::Values(UsageCase{"NeitherPpdNorPrinter", "--plugins /nonexistent", 2, "usage: pde-host"},
                      UsageCase{"UnknownFlag", "--ppd panel_controls.ppd --no-such-flag", 2, "usage: pde-host"},
                      UsageCase{"UnknownFlagAfterHelp", "--help --no-such-flag", 2, "usage: pde-host"},
                      UsageCase{"Operand", "--ppd panel_controls.ppd extra", 2, "usage: pde-host"},
                      UsageCase{"OrientationPastFour", "--ppd panel_controls.ppd --orientation 5", 2, "1 to 4"},
                      UsageCase{"MissingPpd", "--ppd /nonexistent.ppd", 2, "cannot open the PPD"},
                      UsageCase{"PpdIsADirectory", "--ppd @DIR@", 2, "not a regular file"},
                      UsageCase{"PpdIsAFifoWithoutWriter", "--ppd @DIR@/fifo.ppd", 2, "not a regular file"},
                      UsageCase{"QueueWithoutScheduler", "--printer nosuchqueue --list", 2,
                                "cannot fetch the PPD of queue nosuchqueue"},
                      UsageCase{"MissingScript", "--ppd panel_controls.ppd --script /nonexistent.jsonl", 2,
                                "cannot read the script"},
                      UsageCase{"ScriptIsAFifo", "--ppd panel_controls.ppd --script @DIR@/fifo.ppd", 2,
                                "cannot read the script"},
                      UsageCase{"MissingSettings", "--ppd panel_controls.ppd --settings /nonexistent", 2,
                                "cannot read the settings"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PdeHost, HelpPrintsTheUsageOnStandardOutput) {
  const ShellResult r = Shell(std::string(KQ_PDE_HOST) + " --help");
  EXPECT_EQ(r.status, 0);
  // rfind at position 0 checks that the output starts with the usage line.
  EXPECT_EQ(r.out.rfind("usage: pde-host (--ppd FILE | --printer QUEUE)", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--script FILE"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

// Without a script, pde-host opens and prints every panel with its defaults, which gives
// PrintTypeTicketKey=1.
TEST(PdeHost, WithoutScriptEveryPanelIsOpenedAndPrinted) {
  const HostRun r = Host("");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=1"), std::string::npos);
}

TEST(PdeHost, ScriptFromStandardInput) {
  const std::string script = "{\"open\": \"TestKind\"}\n{\"set\": 101, \"value\": 3}\n{\"print\": true}\n";
  // "--script -" reads the script from standard input. Here printf pipes it in, and the value 3
  // set there reaches the options line.
  const ShellResult r = Shell("printf '%s' " + Quote(script) + " | " + KQ_PDE_HOST + " --ppd " + Quote(kPpd) +
                              " --plugins " + Quote(KQ_TEST_PLUGIN_DIR) + " --script -");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("com.korvane.vq.tqa.printsettings.PrintTypeTicketKey=3"), std::string::npos);
}

TEST(PdeHost, CancelPrintsNothing) {
  const HostRun r = HostScript("{\"open\": \"TestKind\"}\n{\"cancel\": true}\n{\"open\": \"NoSuchKind\"}\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

TEST(PdeHost, JsonDocumentRecordsShownStateSummariesRefusalsAndBeeps) {
  const HostRun r = HostScript(R"({"open": "TestKind"}
{"set": 106, "value": "toolong"}
{"set": "QZTonerSave", "value": 1}
{"ppd": {"QZColorMode": "Black"}}
{"set": "QZDensity", "value": 5}
{"set": "QZDensity", "value": 5}
{"show": true}
{"summary": "TestKind"}
{"print": true}
)",
                               true);
  ASSERT_EQ(r.status, 0) << r.err;
  const json& doc = r.doc;
  EXPECT_TRUE(doc["printed"].get<bool>());
  EXPECT_EQ(doc["options"]["QZTonerSave"], "True");
  // The refused choice Black leaves QZColorMode at Auto.
  EXPECT_EQ(doc["ppd"]["QZColorMode"], "Auto");
  ASSERT_EQ(doc["panels"].size(), 2u);
  EXPECT_EQ(doc["panels"][0]["plugin"], "testpde");
  EXPECT_EQ(doc["panels"][0]["ppd_keys"][0], "QZColorMode");
  // Each event carries the script line that caused it.
  EXPECT_EQ(r.Events("refused").at(0), (json{{"line", 2}, {"refused", {{"tag", 106}, {"text", "toolong"}}}}));
  EXPECT_EQ(r.Events("ppd_refused").at(0),
            (json{{"line", 4}, {"ppd_refused", {{"keyword", "QZColorMode"}, {"choice", "Black"}}}}));
  std::vector<int> beeps;  // the refused text, then the stepper at its maximum
  for (const json& e : r.Events("beep")) beeps.push_back(e["line"].get<int>());
  EXPECT_EQ(beeps, (std::vector<int>{2, 6}));
  EXPECT_EQ(r.Events("window").at(0)["window"], "com.korvane.vq.q27.pde.TestKind");
  // Control 305 is the stepper bound to QZDensity, with a maximum of 5.
  const json stepper = r.Control(0, 305);
  EXPECT_EQ(stepper["kind"], "stepper");
  EXPECT_EQ(stepper["value"], 5);
  EXPECT_EQ(stepper["max"], 5);
  EXPECT_EQ(stepper["ppd"], "QZDensity");
  EXPECT_EQ(r.Control(0, 101)["items"].size(), 3u);
  const json summary = r.Events("summary").at(0)["summary"];
  EXPECT_EQ(summary["kind"], "com.korvane.vq.q27.pde.TestKind");
  // The summary shows the committed value, and nothing has been committed yet.
  EXPECT_EQ(summary["entries"]["Density"], "Normal");  // the committed value: nothing committed yet
}

TEST(PdeHost, SettingsOfAnEarlierRunAreWhereTheNextRunStarts) {
  const HostRun first = HostScript(
      "{\"open\": \"TestKind\"}\n{\"set\": 101, \"value\": 3}\n{\"set\": \"QZColorMode\", \"value\": 2}\n"
      "{\"set\": 122, \"value\": \"06:45\"}\n{\"set\": 123, \"value\": [1, 0.5, 0]}\n{\"print\": true}\n");
  ASSERT_EQ(first.status, 0) << first.err;
  kq::test::HostCall call = OnFixture();
  call.script = "{\"open\": \"TestKind\"}\n{\"show\": true}\n";
  // The first run's options line is the second run's settings, so the controls open with the
  // values the first run left. The second run prints nothing because its script has no print step.
  call.settings = first.out;
  call.json = true;
  const HostRun second = kq::test::RunPdeHost(call);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_FALSE(second.doc["printed"].get<bool>());
  EXPECT_EQ(second.Marked("QZColorMode"), "Color");
  EXPECT_EQ(second.Control(0, 101)["value"], 3);
  EXPECT_EQ(second.Control(0, 301)["value"], 2);
  // Control 101 at 3 hides text field 106, as in the HiddenControl error case.
  EXPECT_TRUE(second.Control(0, 106)["hidden"].get<bool>());
  EXPECT_EQ(second.Control(0, 122)["value"], "06:45");
  // The time and colour values come back in the same form they were set.
  EXPECT_EQ(second.Control(0, 123)["value"], (json{1.0, 0.5, 0.0}));
}

// One step or kind at a time: the steps run after the panel opens, then
// the panel is shown and printed. The shown control `tag` has `value`; the
// printed job has option `key` (a test key) with `option` ("-": absent).
struct KindCase {
  const char* name;
  const char* steps;
  int tag;
  json value;
  const char* key;
  // option is "-" when the key must be absent from the printed options.
  const char* option;
};
KQ_CASE_PRINTS_AS_NAME(KindCase)

class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, SetThenShownAndPrinted) {
  const KindCase& c = GetParam();
  // Every case ends with show and print, so both the shown value and the printed option can be
  // checked.
  const HostRun r = HostScript(std::string(OPEN) + c.steps + "{\"show\": true}\n{\"print\": true}\n", true);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Control(0, c.tag)["value"], c.value);
  // An empty key means the case checks only the shown control.
  if (c.key[0] != '\0') {
    const std::string key = std::string("com.korvane.vq.tqa.printsettings.") + c.key;
    if (std::string(c.option) == "-") {
      EXPECT_FALSE(r.doc["options"].contains(key));
    } else {
      EXPECT_EQ(r.Option(key), c.option);
    }
  }
}

// Table rows and alert answers count from 1. A pull-down's value 1 is its first item after the
// title, and table selections are shown in ascending order. Answers queue in order, and an
// unanswered alert gets button 1. A chooser with no answer left is cancelled, and the label keeps
// the last chosen path.
INSTANTIATE_TEST_SUITE_P(
    Steps, Kinds,
    ::testing::Values(
        KindCase{"TimeSetAndReadBack", "{\"set\": 122, \"value\": \"17:05\"}\n", 122, "17:05", "TestTimeTicketKey",
                 "17:05"},
        KindCase{"TimeDefault", "", 122, "08:30", "TestTimeTicketKey", "08:30"},
        KindCase{"ColourSetAndReadBack", "{\"set\": 123, \"value\": [0.25, 0.5, 1]}\n", 123, json{0.25, 0.5, 1.0},
                 "TestColorTicketKey", "0.25 0.5 1"},
        KindCase{"TableSelectionAscending", "{\"set\": 120, \"value\": [3, 1]}\n", 120, json{1, 3}, "", ""},
        KindCase{"TableSelectionChangeRunsItsReaction", "{\"set\": 120, \"value\": [3, 1]}\n", 121, "Selected: 1 3",
                 "", ""},
        KindCase{"TableEmptySelection", "{\"set\": 120, \"value\": [2]}\n{\"set\": 120, \"value\": []}\n", 120,
                 json::array(), "", ""},
        KindCase{"TableRowActivated", "{\"set\": 120, \"value\": [2]}\n{\"activate\": 120}\n", 121, "Activated: 2-3",
                 "", ""},
        KindCase{"TableActivatedWithoutSelection", "{\"activate\": 120}\n", 121, "Activated: none", "", ""},
        KindCase{"SubSubMenuItemByTag", "{\"set\": 128, \"item\": 1201}\n", 129, "A3", "TestMenuTicketKey", "1201"},
        KindCase{"SubMenuItemByTag", "{\"set\": 128, \"item\": 1102}\n", 129, "Letter", "TestMenuTicketKey", "1102"},
        KindCase{"TopLevelItemByTag", "{\"set\": 128, \"item\": 1001}\n", 129, "Menu Plain", "TestMenuTicketKey",
                 "1001"},
        KindCase{"PullDownPositionCountsAfterTitle", "{\"set\": 128, \"value\": 1}\n", 129, "Menu Plain",
                 "TestMenuTicketKey", "1001"},
        KindCase{"ControlOnSecondPage", "{\"set\": 124, \"value\": 2}\n{\"set\": 127, \"value\": 7}\n", 127, 7,
                 "TestPageTwoTicketKey", "7"},
        KindCase{"ControlOnFirstPage", "{\"set\": 126, \"value\": 1}\n", 126, 1, "TestPageOneTicketKey", "1"},
        KindCase{"ThreeButtonAlertAnsweredThree", "{\"answer\": 3}\n{\"press\": 130}\n", 131, "Answer 3", "", ""},
        KindCase{"UnansweredAlertGetsButtonOne", "{\"press\": 130}\n", 131, "Answer 1", "", ""},
        KindCase{"AnswersQueueInOrder", "{\"answer\": 2}\n{\"answer\": 3}\n{\"press\": 130}\n{\"press\": 130}\n",
                 131, "Answer 3", "", ""},
        KindCase{"FileChooserAnswered", "{\"file\": \"/tmp/a b.ppd\"}\n{\"press\": 132}\n", 133, "/tmp/a b.ppd", "",
                 ""},
        KindCase{"FileChooserCancelled", "{\"file\": null}\n{\"press\": 132}\n", 133, "", "", ""},
        KindCase{"UnansweredFileChooserCancelled", "{\"press\": 132}\n", 133, "", "", ""},
        KindCase{"OneAnswerPerChooser", "{\"file\": \"/tmp/x.txt\"}\n{\"press\": 132}\n{\"press\": 132}\n", 133,
                 "/tmp/x.txt", "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// What show records hold of the later kinds, and the alert event.
// What a front end shows comes with the record: the translated titles of
// controls, pull-downs, table columns and windows, and which text fields
// are masked.
TEST(PdeHost, ShowRecordsCarryShownTitlesAndMaskedFields) {
  // The password is set, the panel is shown, button 110 opens the sub-window, that is shown too,
  // and cancel ends the run without printing.
  const HostRun r = HostScript(R"({"open": "TestKind"}
{"set": 107, "value": "Secret7"}
{"show": true}
{"press": 110}
{"show": true}
{"cancel": true}
)",
                               true);
  ASSERT_EQ(r.status, 0) << r.err;
  const json password = r.Control(0, 107);
  EXPECT_EQ(password["kind"], "text");
  EXPECT_EQ(password["masked"], true);
  EXPECT_EQ(password["value"], "Secret7");
  // A text field that is not masked has no "masked" key at all.
  EXPECT_FALSE(r.Control(0, 106).contains("masked"));
  EXPECT_EQ(r.Control(0, 110)["title"], "Einstellungen...");  // from the PPD's string table
  EXPECT_EQ(r.Control(0, 111)["title"], "Group");              // from the default table
  // With no text in either table, the title is the key itself.
  EXPECT_EQ(r.Control(0, 128)["title"], r.Control(0, 128)["title_key"]);  // no text in the table: the key
  EXPECT_EQ(r.Control(0, 120)["column_titles"].size(), r.Control(0, 120)["columns"].size());
  // Each show step adds one window event, here one for the panel and one for the sub-window.
  const std::vector<json> shown = r.Events("window");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[0].contains("title"));  // a panel's title is its name in the panel list
  EXPECT_EQ(shown[1]["window"], "Test Window Title");
  EXPECT_EQ(shown[1]["title"], "Test Settings");
}

TEST(PdeHost, ShowRecordsOfTablesMenusPagesAndTheAlertEvent) {
  const HostRun r = HostScript(OPEN "{\"answer\": 3}\n{\"press\": 130}\n{\"set\": 124, \"value\": 2}\n{\"show\": true}\n",
                               true);
  ASSERT_EQ(r.status, 0) << r.err;
  const json alert = r.Events("alert").at(0);
  // The translated message is empty while its key and argument are kept. The informative text
  // holds the argument "3".
  EXPECT_EQ(alert, (json{{"line", 3},
                         {"alert",
                          {{"message", ""},
                           {"informative", "Eine von 3 Antworten."},
                           {"message_key", "Alert Question"},
                           {"args", {"3"}},
                           {"buttons", {"Ja", "Nein", "Später"}},
                           {"answer", 3}}}}));

  const json table = r.Control(0, 120);
  EXPECT_EQ(table["kind"], "table");
  EXPECT_EQ(table["columns"], (json{"Column Pages", "Column Kind", "Column Setup"}));
  // rows[1] is the second row, the one that TableRowActivated selects as row 2.
  EXPECT_EQ(table["rows"][1], (json{"2-3", "Insert", "Plain"}));
  EXPECT_EQ(table["tooltips"][2], "Pages 5; Exception");

  const json menu = r.Control(0, 128);
  EXPECT_EQ(menu["title_key"], "Menu Title");
  // A pull-down with nothing chosen has value 0, which is its title position.
  EXPECT_EQ(menu["value"], 0);
  ASSERT_EQ(menu["items"].size(), 3u);  // the title is no item
  EXPECT_EQ(menu["items"][0], (json{{"title", "Menu Plain"}, {"enabled", true}, {"hidden", false}, {"tag", 1001}}));
  // The second item has no tag because it only opens a submenu, whose third entry is itself a
  // submenu.
  EXPECT_FALSE(menu["items"][1].contains("tag"));
  const json more = menu["items"][1]["items"][2];
  EXPECT_EQ(more["title"], "Menu More");
  EXPECT_EQ(more["items"][1], (json{{"title", "Menu Hidden"}, {"enabled", true}, {"hidden", true}, {"tag", 1202}}));
  EXPECT_FALSE(menu["items"][2]["enabled"].get<bool>());

  EXPECT_EQ(r.Control(0, 126)["page"], 1);
  EXPECT_EQ(r.Control(0, 127)["page"], 2);
  // The page selector 124 is not on any page, so its record has no "page" key.
  EXPECT_FALSE(r.Control(0, 124).contains("page"));
  EXPECT_EQ(r.Control(0, 122)["kind"], "time");
  EXPECT_EQ(r.Control(0, 123)["kind"], "color");
}

// Every plug-in exports its entry point and nothing else.
TEST(Plugins, EachExportsExactlyOneSymbol) {
  for (const char* name : {"testpde", "testpde2"}) {
    const ShellResult r = Shell(std::string("nm -D --defined-only ") + KQ_TEST_PLUGIN_DIR + "/" + name + ".so");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> symbols;
    // Each line of nm ends in the symbol name after its last blank.
    for (std::string l; std::getline(lines, l);) symbols.push_back(l.substr(l.find_last_of(' ') + 1));
    EXPECT_EQ(symbols, std::vector<std::string>{"kq_pde_plugin_principal"}) << name;
  }
}

// Two copies of the framework in one process keep their own state: each
// plug-in translates with its own bundle.
TEST(Plugins, TwoPluginsFromOneFrameworkLoadSideBySide) {
  TempDir dir;
  // Both plug-ins and their bundles are copied, so the string table of testpde2 can be changed
  // without touching the shared test directory.
  for (const char* name : {"testpde", "testpde2"}) {
    fs::copy_file(std::string(KQ_TEST_PLUGIN_DIR) + "/" + name + ".so", dir.path() + "/" + name + ".so");
    fs::copy(std::string(KQ_TEST_PLUGIN_DIR) + "/" + name + ".bundle", dir.path() + "/" + name + ".bundle",
             fs::copy_options::recursive);
  }
  // Only testpde2's table gets the new title. The listing therefore shows "Second Copy" for that
  // copy alone, while testpde keeps its own title.
  std::ofstream(dir.path() + "/testpde2.bundle/Strings/Localizable2.txt", std::ios::app) << "PDE Title\tSecond Copy\n";
  const HostRun r = Host("--list", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "com.korvane.vq.q27.pde.TestKind\tTest Options (table 2)\ttestpde\n"
            "com.korvane.vq.q27.pde.TestKind\tSecond Copy\ttestpde2\n");
  // Printing with both plug-ins loaded must also succeed.
  const HostRun printed = Host("", dir.path());
  EXPECT_EQ(printed.status, 0) << printed.err;
}

// A bundle whose interface description or string table cannot be read
// still offers its panel, and pde-host names the file and line.
TEST(Plugins, BundleProblemsAreReportedWithFileAndLine) {
  TempDir dir;
  fs::copy_file(std::string(KQ_TEST_PLUGIN_DIR) + "/testpde.so", dir.path() + "/testpde.so");
  const std::string bundle = dir.path() + "/testpde.bundle";
  fs::copy(std::string(KQ_TEST_PLUGIN_DIR) + "/testpde.bundle", bundle, fs::copy_options::recursive);
  // The bad widget line and the line without a tab are appended, so each is the last line of its
  // file. That line's number is then the count of newlines.
  std::ofstream(bundle + "/Interface/TestPanel.ui", std::ios::app) << "dial 900\n";
  std::ofstream(bundle + "/Strings/Localizable.txt", std::ios::app) << "a line without its tab\n";
  const std::string ui = Slurp(bundle + "/Interface/TestPanel.ui");
  const long uiLine = std::count(ui.begin(), ui.end(), '\n');
  const std::string strings = Slurp(bundle + "/Strings/Localizable.txt");
  const long stringsLine = std::count(strings.begin(), strings.end(), '\n');
  const HostRun r = Host("--list", dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The panel is still listed first, and the run still exits with 0.
  EXPECT_EQ(r.out.find("com.korvane.vq.q27.pde.TestKind"), 0u) << r.out;
  EXPECT_NE(r.err.find("pde-host: warning: " + bundle + "/Interface/TestPanel.ui line " + std::to_string(uiLine) +
                       ": unknown widget kind\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("pde-host: warning: " + bundle + "/Strings/Localizable.txt line " +
                       std::to_string(stringsLine) + ": no tab between key and text\n"),
            std::string::npos)
      << r.err;
}

// With no plug-ins, pde-host lists nothing and still exits with 0.
TEST(Plugins, EmptyDirectoryOffersNoPanel) {
  TempDir dir;
  const HostRun r = Host("--list", dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

}  // namespace
