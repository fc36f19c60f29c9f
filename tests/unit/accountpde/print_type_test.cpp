// The print type panel through pde-host: each type's options, the limits and
// keystroke filters of its window, the list by variant and storage, the
// passcode alert at print, remembered values, and the options line reaching
// jobfilter's PJL lines.
#include <openssl/evp.h>

#include <ctime>
#include <map>

#include "host_run.h"
#include "tests/streams/harness.h"
#include "tests/support/case_name.h"
#include "tests/unit/credential/credential_test_support.h"

namespace accounttest {
namespace {

// Adds the mailbox item to the type list; its leading number is what Warning22 reports as the
// limit ("100 " here, "0 " for Out-HighSpeed).
const std::string kMailbox = "*QZXMailBoxSettings: \"100-HighSpeed\"";
// The panel variant most cases use: four list items, five with kMailbox.
const std::string kDefault00 = "*QZXPrintTypeSettings: \"Default00-00\"";
// Adds a Minimum Password option of four digits, so the password title reads "4 to 12 digits", a
// three-digit password gets Message60, and a stored secure type without a password gets Message61
// at print.
const std::vector<std::string> kMinimum4 = {
    kDefault00, "*OpenUI *QZMinDigitPasscode/Minimum Password: PickOne", "*DefaultQZMinDigitPasscode: Min4Digits",
    "*QZMinDigitPasscode Min4Digits/4 Digits: \"\"", "*CloseUI: *QZMinDigitPasscode"};

// pde-host takes its script as one JSON step per line.
std::string Lines(const std::vector<std::string>& steps) {
  std::string s;
  for (const std::string& step : steps) s += step + "\n";
  return s;
}

// The delayed-print ticket form of hh:mm seen now under the process's TZ.
std::string ExpectedDelay(int hour, int minute) {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  if (hour * 60 + minute < local.tm_hour * 60 + local.tm_min) {
    // Adding seconds and converting again lets localtime_r carry the day into the next month or
    // year.
    now += 86400;
    localtime_r(&now, &local);
  }
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections; the result looks like
  // 2030:01:05:13:30.
  snprintf(text, sizeof text, "%04d:%02d:%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour,
           minute);
  return text;
}

// ---- Each type writes its options ------------------------------------------------

struct TypeCase {
  // Case label, used as the test name through kCaseName.
  const char* name;
  // Extra PPD lines, the panel variant included, given to MakePpd.
  std::vector<std::string> ppd;
  // Steps run between opening the panel and printing.
  std::vector<std::string> steps;
  // Only the keys listed here are checked; any other option may have any value.
  std::map<std::string, std::string> options;  // by key name
};
KQ_CASE_PRINTS_AS_NAME(TypeCase)

class PrintTypeOptions : public ::testing::TestWithParam<TypeCase> {};

// Opens the panel, runs the case's steps, prints, then reads each expected option from the printed
// options by its full key.
TEST_P(PrintTypeOptions, ListToWindowToOptionsLine) {
  const TypeCase& c = GetParam();
  HostEnv env;
  std::vector<std::string> steps = {R"({"open": "PrintTypeKind"})"};
  steps.insert(steps.end(), c.steps.begin(), c.steps.end());
  steps.push_back(R"({"print": true})");
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, c.ppd), Lines(steps));
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(r.doc["printed"].get<bool>()) << r.out;
  for (const auto& [key, value] : c.options) EXPECT_EQ(r.Option(Key(key)), value) << key;
}

// List tag 101 takes the type as 1 normal, 2 secure, 3 sample, 4 delayed, 5 mailbox; the secure
// case's password is left unchecked here because it is encrypted.
INSTANTIATE_TEST_SUITE_P(
    Types, PrintTypeOptions,
    ::testing::Values(
        TypeCase{"normal", {kDefault00}, {}, {{"PrintTypeTicketKey", "1"}, {"PrintTypeProductTypeTicketKey", "0"}}},
        TypeCase{"secure",
                 {kDefault00},
                 {R"({"set": 101, "value": 2})", R"({"set": 1022, "value": "bob"})", R"({"set": 1026, "value": "1234"})",
                  R"({"press": "OK"})"},
                 {{"PrintTypeTicketKey", "2"}, {"PrintTypeUserNameTicketKey", "bob"}, {"DocumentNameTypeTicketKey", "1"}}},
        TypeCase{"sample_with_document_name",
                 {"*QZXPrintTypeSettings: \"Default02-00\""},
                 {R"({"set": 101, "value": 3})", R"({"set": 1012, "value": "ann"})", R"({"set": 1015, "value": "Minutes"})",
                  R"({"press": "OK"})"},
                 {{"PrintTypeTicketKey", "3"},
                  {"PrintTypeUserNameTicketKey", "ann"},
                  {"DocumentNameTypeTicketKey", "2"},
                  {"DocumentNameTicketKey", "Minutes"},
                  {"PrintTypeProductTypeTicketKey", "2"}}},
        TypeCase{"mailbox_number_without_leading_zeros",
                 {kDefault00, kMailbox},
                 {R"({"set": 101, "value": 5})", R"({"set": 1041, "value": "012"})", R"({"set": 1042, "value": "99"})",
                  R"({"press": "OK"})"},
                 {{"PrintTypeTicketKey", "5"}, {"PrintTypeMBNTicketKey", "12"}}},
        TypeCase{"escaped_document_name",
                 {kDefault00},
                 {R"({"set": 101, "value": 3})", R"({"set": 1012, "value": "ann"})", R"({"set": 1014, "value": 2})",
                  R"({"set": 1015, "value": "a,b"})", R"({"press": "OK"})"},
                 {{"DocumentNameTicketKey", "/97/44/98"}}}),
    kCaseName);

// JST-9 is a fixed offset without daylight saving, so adding one day in ExpectedDelay always lands
// on the same clock time.
TEST(PrintTypeDelayed, WritesTheNextSuchTimeInLocalTime) {
  setenv("TZ", "JST-9", 1);
  tzset();
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  // Two hours ahead usually falls later today and two hours back usually falls earlier, which is
  // tomorrow; ExpectedDelay decides either way, so a wrap past midnight still passes.
  for (int hour : {(local.tm_hour + 2) % 24, (local.tm_hour + 22) % 24}) {
    HostEnv env;
    char time[8];
    snprintf(time, sizeof time, "%02d:30", hour);
    const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, {kDefault00}),
                           Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": 4})",
                                  std::string(R"({"set": 1032, "value": ")") + time + "\"}",
                                  R"({"press": "OK"})", R"({"summary": "PrintTypeKind"})", R"({"print": true})"}));
    EXPECT_EQ(r.Option(Key("DelayPrintTicketKey")), ExpectedDelay(hour, 30)) << r.err;
    // The summary shows the time as typed, without the date.
    EXPECT_EQ(r.Events("summary").at(0)["summary"]["entries"]["Start Print Time"], time);
  }
  // Restores the process's zone so later tests in the binary use the default again.
  unsetenv("TZ");
  tzset();
}

// ---- Refusals -------------------------------------------------------------------

struct RefusalCase {
  // Case label and test name.
  const char* name;
  std::vector<std::string> ppd;
  // The list value chosen before the steps run.
  int type;
  std::vector<std::string> steps;  // in the type's window
  // The tag whose keystroke is refused; the step after it sets a valid value to show typing still
  // works.
  int refusedTag;                  // a keystroke refusal, or 0
  std::string alert;               // the OK check's message, or ""
  // The alert's arguments; json::array() for none.
  json args;
};
KQ_CASE_PRINTS_AS_NAME(RefusalCase)

class PrintTypeRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Each case presses OK after its steps and then shows the window, so the output holds the refusal
// events, the alert and the window still on screen.
TEST_P(PrintTypeRefusals, RefusedTextOrOkCheckKeepsTheWindowOpen) {
  const RefusalCase& c = GetParam();
  HostEnv env;
  std::vector<std::string> steps = {R"({"open": "PrintTypeKind"})",
                                    R"({"set": 101, "value": )" + std::to_string(c.type) + "}"};
  steps.insert(steps.end(), c.steps.begin(), c.steps.end());
  steps.push_back(R"({"press": "OK"})");
  steps.push_back(R"({"show": true})");
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, c.ppd), Lines(steps));
  ASSERT_EQ(r.status, 0) << r.err;
  // Only secure cases with an alert check the title: it shows "0" without kMinimum4 and "4" with
  // it.
  if (c.type == 2 && !c.alert.empty()) {
    // The password title names the PPD's minimum.
    const std::string minimum = c.ppd == kMinimum4 ? "4" : "0";
    EXPECT_EQ(r.Control(0, 2026)["value"], "Password (" + minimum + " to 12 digits):");
  }
  const std::vector<json> refused = r.Events("refused");
  // Exactly one refusal is expected, so the valid value typed afterwards must be accepted.
  if (c.refusedTag != 0) {
    ASSERT_EQ(refused.size(), 1u) << r.out;
    EXPECT_EQ(refused[0]["refused"]["tag"], c.refusedTag);
  }
  // A failed OK check raises exactly one alert, and the setup window stays the last one shown.
  if (!c.alert.empty()) {
    const auto alerts = Alerts(r);
    ASSERT_EQ(alerts.size(), 1u) << r.out;
    EXPECT_EQ(alerts[0].first, c.alert);
    EXPECT_EQ(alerts[0].second, c.args);
    // The window is still the current one.
    EXPECT_EQ(r.Events("window").back()["window"], "Job Type Setup Window Title");
  }
}

// "1000" is refused at the keystroke while "7" passes; a zero mailbox number or one above the
// PPD's limit fails only on OK.
INSTANTIATE_TEST_SUITE_P(
    Fields, PrintTypeRefusals,
    ::testing::Values(
        RefusalCase{"user_id_outside_ascii", {kDefault00}, 2,
                    {R"({"set": 1022, "value": "b\u00f6b"})", R"({"set": 1022, "value": "bob"})"}, 1022, "", {}},
        RefusalCase{"user_id_25_characters", {kDefault00}, 3,
                    {R"({"set": 1012, "value": "abcdefghijklmnopqrstuvwxy"})", R"({"set": 1012, "value": "bob"})"},
                    1012, "", {}},
        RefusalCase{"password_letter", {kDefault00}, 2,
                    {R"({"set": 1022, "value": "bob"})", R"({"set": 1026, "value": "12a4"})"}, 1026, "", {}},
        RefusalCase{"password_13_digits", {kDefault00}, 2,
                    {R"({"set": 1022, "value": "bob"})", R"({"set": 1026, "value": "1234567890123"})"}, 1026, "", {}},
        RefusalCase{"mailbox_number_4_digits", {kDefault00, kMailbox}, 5,
                    {R"({"set": 1041, "value": "1000"})", R"({"set": 1041, "value": "7"})"}, 1041, "", {}},
        RefusalCase{"empty_user_id", {kDefault00}, 2, {R"({"set": 1026, "value": "1234"})"}, 0, "Message42", json::array()},
        RefusalCase{"user_id_of_blanks", {kDefault00}, 3, {R"({"set": 1012, "value": "   "})"}, 0, "Message43",
                    json::array()},
        RefusalCase{"password_below_ppd_minimum", kMinimum4, 2,
                    {R"({"set": 1022, "value": "bob"})", R"({"set": 1026, "value": "123"})"}, 0, "Message60",
                    json::array({"4"})},
        RefusalCase{"mailbox_number_zero", {kDefault00, kMailbox}, 5, {R"({"set": 1041, "value": "000"})"}, 0,
                    "Warning22", json::array({"100 "})},
        RefusalCase{"mailbox_number_above_maximum", {kDefault00, "*QZXMailBoxSettings: \"Out-HighSpeed\""}, 5,
                    {R"({"set": 1041, "value": "5"})"}, 0, "Warning22", json::array({"0 "})}),
    kCaseName);

// ---- The list ---------------------------------------------------------------------

struct ListCase {
  // Case label and test name.
  const char* name;
  std::vector<std::string> ppd;
  // A CUPS options string handed to pde-host as earlier settings, or empty.
  std::string settings;
  // Compared item by item, so the list's length is checked too.
  std::vector<bool> enabled;  // one per item
  // The list's expected selection after any stored value is applied.
  int value;
};
KQ_CASE_PRINTS_AS_NAME(ListCase)

class PrintTypeList : public ::testing::TestWithParam<ListCase> {};

// Shows the panel without changing anything, so the list reflects only the PPD and the stored
// settings.
TEST_P(PrintTypeList, ItemsFollowVariantMailboxAndStorage) {
  const ListCase& c = GetParam();
  HostEnv env;
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, c.ppd), Lines({R"({"open": "PrintTypeKind"})", R"({"show": true})"}),
                         c.settings);
  const json list = r.Control(0, 101);
  ASSERT_TRUE(list.is_object()) << r.out;
  std::vector<bool> enabled;
  for (const json& item : list["items"]) enabled.push_back(item["enabled"]);
  EXPECT_EQ(enabled, c.enabled);
  EXPECT_EQ(list["value"], c.value);
  // The Setup button (103) is enabled only when a type other than normal is selected.
  EXPECT_EQ(r.Control(0, 103)["enabled"], c.value != 1);  // Setup
}

// A hard disk option defaulting to not installed, which leaves only the normal item enabled.
const std::vector<std::string> kBooleanDiskOff = {
    kDefault00, kMailbox, "*OpenUI *QZHardDisk/Hard Disk: Boolean", "*DefaultQZHardDisk: False",
    "*QZHardDisk True/Installed: \"\"", "*QZHardDisk False/Not Installed: \"\"", "*CloseUI: *QZHardDisk"};

// A stored type whose item is missing or disabled falls back to normal (1), while stored secure
// (2) survives when its item is usable.
INSTANTIATE_TEST_SUITE_P(
    Variants, PrintTypeList,
    ::testing::Values(
        ListCase{"without_mailbox", {kDefault00}, "", {true, true, true, true}, 1},
        ListCase{"with_mailbox", {kDefault00, kMailbox}, "", {true, true, true, true, true}, 1},
        ListCase{"default04", {"*QZXPrintTypeSettings: \"Default04-00\"", kMailbox}, "", {true, true, true}, 1},
        ListCase{"stored_secure_kept", {kDefault00}, Key("PrintTypeTicketKey") + "=2", {true, true, true, true}, 2},
        ListCase{"stored_mailbox_without_mailbox", {kDefault00}, Key("PrintTypeTicketKey") + "=5",
                 {true, true, true, true}, 1},
        ListCase{"no_storage_allows_normal_only", kBooleanDiskOff, Key("PrintTypeTicketKey") + "=2",
                 {true, false, false, false, false}, 1}),
    kCaseName);

// Choosing delayed or mailbox opens its window, and Cancel there returns the list to normal
// because the untouched values would fail OK.
TEST(PrintTypeWindows, CancelReturnsToNormalWhenTheValuesWouldNotPass) {
  HostEnv env;
  const std::string ppd = MakePpd(env.dir(), kLegacyPpd, {kDefault00, kMailbox});
  // A delayed window never confirmed, and a mailbox without a number.
  for (int type : {4, 5}) {
    // The list is set and then Cancel is pressed in the window that opens, with no value typed.
    const HostRun r = Host(ppd, Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": )" + std::to_string(type) + "}",
                                       R"({"press": "Cancel"})", R"({"show": true})"}));
    EXPECT_EQ(r.Control(0, 101)["value"], 1) << type;
  }
  // A confirmed delayed window keeps its type after a later Cancel.
  const HostRun r = Host(ppd, Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": 4})", R"({"press": "OK"})",
                                     R"({"press": 103})", R"({"press": "Cancel"})", R"({"show": true})"}));
  EXPECT_EQ(r.Control(0, 101)["value"], 4);
}

// A stored name of thirteen characters where twelve fit raises Message41b, yet list 1014 stays at
// 2 and the field keeps the full name.
TEST(PrintTypeWindows, DocumentNameListKeepsItsValueWhileTheNameFails) {
  HostEnv env;
  // A name of thirteen characters from earlier settings, where twelve fit.
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, {"*QZXPrintTypeSettings: \"Default02-00\""}),
                         Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": 3})",
                                R"({"set": 1014, "value": 1})", R"({"show": true})"}),
                         Key("DocumentNameTypeTicketKey") + "=2 " + Key("DocumentNameTicketKey") + "=abcdefghijklm");
  ASSERT_EQ(Alerts(r).size(), 1u) << r.out;
  EXPECT_EQ(Alerts(r)[0].first, "Message41b");
  EXPECT_EQ(r.Control(0, 1014)["value"], 2);
  EXPECT_EQ(r.Control(0, 1015)["value"], "abcdefghijklm");
}

// ---- Print ------------------------------------------------------------------------

TEST(PrintTypePrint, ShortPasswordAsksAndPrintsNormallyOrStops) {
  HostEnv env;
  const std::string ppd = MakePpd(env.dir(), kLegacyPpd, kMinimum4);
  const std::string settings = Key("PrintTypeTicketKey") + "=2 " + Key("PrintTypeUserNameTicketKey") + "=bob";
  // The answer step comes before print; answer 1 prints with the type turned back to normal ("1").
  const HostRun normal = Host(ppd, Lines({R"({"answer": 1})", R"({"print": true})"}), settings);
  ASSERT_EQ(Alerts(normal).size(), 1u) << normal.out;
  EXPECT_EQ(Alerts(normal)[0].first, "Message61");
  EXPECT_TRUE(normal.doc["printed"].get<bool>());
  EXPECT_EQ(normal.Option(Key("PrintTypeTicketKey")), "1");

  // Answer 2 stops the job, and the print event names the panel that refused it.
  const HostRun stopped = Host(ppd, Lines({R"({"answer": 2})", R"({"print": true})"}), settings);
  EXPECT_FALSE(stopped.doc["printed"].get<bool>());
  ASSERT_EQ(stopped.Events("print").size(), 1u) << stopped.out;
  EXPECT_EQ(stopped.Events("print")[0]["print"]["refused_by"], "com.korvane.vq.q27.pde.PrintTypeKind");
}

// The password reaches the options only in encrypted form: not in stdout and not in any stored
// preference file.
TEST(PrintTypePrint, ValuesAreRememberedPerPrinterAndPasswordsOnlyEncrypted) {
  HostEnv env;
  const std::string ppd = MakePpd(env.dir(), kLegacyPpd, {kDefault00});
  const HostRun first =
      Host(ppd, Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": 2})", R"({"set": 1022, "value": "bob"})",
                       R"({"set": 1026, "value": "917354"})", R"({"press": "OK"})", R"({"print": true})"}));
  ASSERT_TRUE(first.doc["printed"].get<bool>()) << first.out;
  EXPECT_NE(first.Option(Key("PrintTypePasswordTicketKey")), "");
  EXPECT_EQ(first.out.find("917354"), std::string::npos);
  EXPECT_EQ(env.StoredText().find("917354"), std::string::npos);

  // In the second run Setup (103) opens the window as window 1, showing the remembered user and
  // password, with only the password masked.
  const HostRun second = Host(ppd, Lines({R"({"open": "PrintTypeKind"})", R"({"show": true})", R"({"press": 103})",
                                          R"({"show": true})"}));
  EXPECT_EQ(second.Control(0, 101)["value"], 2);
  EXPECT_EQ(second.Control(1, 1022)["value"], "bob");
  EXPECT_EQ(second.Control(1, 1026)["value"], "917354");
  EXPECT_EQ(second.Control(1, 1026)["masked"], true);  // a front end shows it only masked
  EXPECT_FALSE(second.Control(1, 1022).contains("masked"));
}

// A damaged or unreadable preference file never stops the panel: its
// readable values count, and a warning names the file.
TEST(PrintTypePrint, DamagedOrUnreadablePreferenceFileIsAWarning) {
  // Runs once with garbage appended to the stored file and once with the file replaced by a
  // directory of the same name.
  for (const bool unreadable : {false, true}) {
    HostEnv env;
    const std::string ppd = MakePpd(env.dir(), kLegacyPpd, {kDefault00});
    ASSERT_TRUE(Host(ppd, Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": 3})",
                                 R"({"set": 1012, "value": "ann"})", R"({"press": "OK"})", R"({"print": true})"}))
                    .doc["printed"]
                    .get<bool>());
    std::string file;
    // The first run wrote one preference file under user/kqdriver; the loop keeps the last entry
    // listed.
    for (const auto& e : std::filesystem::directory_iterator(env.dir().Path("user/kqdriver"))) file = e.path().string();
    ASSERT_FALSE(file.empty());
    if (unreadable) {
      std::filesystem::remove(file);
      // A directory where the file was makes it unreadable, so the stored type is lost and the
      // list shows normal (1).
      std::filesystem::create_directory(file);
    } else {
      // Appended garbage leaves the earlier lines readable, so the stored sample type (3) still
      // applies.
      std::ofstream(file, std::ios::app) << "s broken\ngarbage line\n";
    }
    const HostRun r = Host(ppd, Lines({R"({"open": "PrintTypeKind"})", R"({"show": true})", R"({"print": true})"}));
    EXPECT_TRUE(r.doc["printed"].get<bool>()) << r.err;
    EXPECT_NE(r.err.find("kqdriver: warning: preference file " + file), std::string::npos) << r.err;
    EXPECT_EQ(r.Control(0, 101)["value"], unreadable ? 1 : 3);
  }
}

// ---- To the printer ---------------------------------------------------------------

std::string DecodeBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return {};
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return {};
  out.resize(static_cast<size_t>(n) - (text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0));
  return out;
}

// The value of the first line that starts with `head`, up to `end`.
std::string ValueAfter(const std::string& stream, const std::string& head, char end = '"') {
  const size_t at = stream.find(head);
  if (at == std::string::npos) return {};
  const size_t from = at + head.size();
  return stream.substr(from, stream.find(end, from) - from);
}

// Runs jobfilter on a one-page PostScript job titled Report, giving it a 2048-bit test public key
// so passwords are encrypted for the device.
kq::test::StreamRun Filter(const std::string& ppd, const std::string& options) {
  kq::test::StreamCase c;
  c.ppd = ppd;
  c.title = "Report";
  c.options = options;
  c.document = "%!PS-Adobe-3.0\nshowpage\n";
  c.env["KQ_DEVICE_PUBLIC_KEY"] = kq::credtest::TestPublicKey(2048);
  return kq::test::RunFilter(c);
}

// asJson false makes r.out the bare options line, which is fed to the filter as a user's job would
// carry it.
TEST(PrintTypeToPrinter, SecurePrintReachesTheHoldCommandsWithItsPassword) {
  HostEnv env;
  const std::string ppd = MakePpd(env.dir(), kLegacyPpd, {kDefault00});
  const HostRun r =
      Host(ppd, Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": 2})", R"({"set": 1022, "value": "bob"})",
                       R"({"set": 1026, "value": "4711"})", R"({"press": "OK"})", R"({"print": true})"}),
           "", false);
  ASSERT_EQ(r.status, 0) << r.err;
  const kq::test::StreamRun job = Filter(ppd, r.out);
  ASSERT_EQ(job.status, 0) << job.err;
  // The expected block ends its first two lines with \n and the USERNAME line with \r\n, matched
  // exactly as written.
  EXPECT_NE(job.out.find("@PJL SET HOLD=STORE\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET USERNAME=\"bob\"\r\n"
                         "@PJL SET HOLDENCRYPTKEY=\""),
            std::string::npos)
      << kq::test::Printable(job.out);
  EXPECT_NE(job.out.find("@PJL SET JOBNAME=\"Report\"\r\n"), std::string::npos);
  // The base64 blob after HOLDENCRYPTKEY must open with the matching private key and give back the
  // typed password.
  const std::string blob = DecodeBase64(ValueAfter(job.out, "@PJL SET HOLDENCRYPTKEY=\""));
  EXPECT_EQ(kq::credtest::OpenBlobWithLibrary(kq::credtest::Bytes(blob.begin(), blob.end()),
                                              kq::credtest::TestPrivateKey(2048)),
            "4711");
  // The password must not appear in the filter's diagnostics either.
  EXPECT_EQ(job.err.find("4711"), std::string::npos);
}

// The typed "07" reaches the printer as BOXNUMBER=7, and the box password is encrypted the same
// way as the secure one.
TEST(PrintTypeToPrinter, MailboxGivesItsNumberAndPassword) {
  HostEnv env;
  const std::string ppd = MakePpd(env.dir(), kLegacyPpd, {kDefault00, kMailbox});
  const HostRun r =
      Host(ppd, Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": 5})", R"({"set": 1041, "value": "07"})",
                       R"({"set": 1042, "value": "2468"})", R"({"press": "OK"})", R"({"print": true})"}),
           "", false);
  const kq::test::StreamRun job = Filter(ppd, r.out);
  EXPECT_NE(job.out.find("@PJL SET HOLD=BOXSTORE\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET BOXNUMBER=7\r\n"),
            std::string::npos)
      << kq::test::Printable(job.out);
  const std::string blob = DecodeBase64(ValueAfter(job.out, "@PJL SET BOXENCRYPTKEY=\""));
  EXPECT_EQ(kq::credtest::OpenBlobWithLibrary(kq::credtest::Bytes(blob.begin(), blob.end()),
                                              kq::credtest::TestPrivateKey(2048)),
            "2468");
}

// A double quote typed into the user ID reaches the options but never a PJL
// line: the filter takes the value as unusable.
TEST(PrintTypeToPrinter, QuoteTypedIntoAFieldNeverReachesAPjlLine) {
  HostEnv env;
  const std::string ppd = MakePpd(env.dir(), kLegacyPpd, {kDefault00});
  const HostRun r = Host(ppd,
                         Lines({R"({"open": "PrintTypeKind"})", R"({"set": 101, "value": 3})",
                                R"({"set": 1012, "value": "bo\"b"})", R"({"press": "OK"})", R"({"print": true})"}),
                         "", false);
  // The options line still carries the typed value, so only the filter stands between the quote
  // and the PJL output.
  ASSERT_NE(r.out.find("bo"), std::string::npos) << r.out;
  const kq::test::StreamRun job = Filter(ppd, r.out);
  // The user name line is left out, and with it the sample HOLD=PROOF command, so the job goes out
  // with no hold.
  EXPECT_EQ(job.out.find("USERNAME"), std::string::npos) << kq::test::Printable(job.out);
  EXPECT_EQ(job.out.find("HOLD=PROOF"), std::string::npos);
  EXPECT_EQ(job.out.find("bo\""), std::string::npos);
}

}  // namespace
}  // namespace accounttest
