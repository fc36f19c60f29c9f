// The accounting panel through pde-host: both account modes to their key
// sets and the filter's accounting lines, the input window at print, field
// limits, keystroke filters and OK checks, information-set cases, and the
// values remembered for the user and for all users.
#include <unistd.h>

#include "host_run.h"
#include "tests/streams/harness.h"
#include "tests/support/case_name.h"
#include "tests/unit/credential/credential_test_support.h"

namespace accounttest {
namespace {

// Every PPD in this file starts from this accounting setting. The Default03-00 variant in the
// field table changes one outcome: the same three-letter user password raises Warning33 here but
// no alert there.
const std::string kAccount00 = "*QZXAccountingSettings: \"Default00-00\"";

// Builds PPD lines: the accounting setting plus a PickOne QZSelectID with four choices, defaulting
// to `choice`. A choice outside the four, such as "Other", is still written as the default.
std::vector<std::string> SelectID(const std::string& choice) {
  return {kAccount00,
          "*OpenUI *QZSelectID/Select ID: PickOne",
          "*DefaultQZSelectID: " + choice,
          "*QZSelectID UserID_AccountID/User and Account ID: \"\"",
          "*QZSelectID UserID/User ID: \"\"",
          "*QZSelectID AccountID/Account ID: \"\"",
          "*QZSelectID None/None: \"\"",
          "*CloseUI: *QZSelectID"};
}

// Joins the steps into the pde-host script, one JSON step per line, each ending in a newline. An
// empty list gives "".
std::string Lines(const std::vector<std::string>& steps) {
  std::string s;
  for (const std::string& step : steps) s += step + "\n";
  return s;
}

// The value of the job attribute `name` in a printer stream ("" when absent).
std::string Attribute(const std::string& stream, const std::string& name) {
  // Takes the first occurrence only. For `@PJL SET JOBATTR="@JOAU=alice"` the value starts after
  // the head and ends at the next quote, giving "alice".
  const std::string head = "@PJL SET JOBATTR=\"@" + name + "=";
  const size_t at = stream.find(head);
  // Returning "<absent>" lets a missing attribute be told from one written empty. The user-mode
  // case's empty DAID therefore requires the attribute to be present with no value.
  if (at == std::string::npos) return "<absent>";
  const size_t from = at + head.size();
  // With no closing quote, find gives npos, and substr then takes the rest of the stream.
  return stream.substr(from, stream.find('"', from) - from);
}

// Decodes standard base64 and opens the result with the test private key; "<unopened>" stands for
// any failure to open.
std::string OpenPassword(const std::string& base64) {
  const kq::credtest::Bytes blob = [&] {
    // Sized to the input length as an upper bound, since each character adds only six bits; the
    // real length is set at the resize below.
    kq::credtest::Bytes b(base64.size());
    size_t n = 0;
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    unsigned value = 0;
    int bits = 0;
    for (char c : base64) {
      const size_t p = kAlphabet.find(c);
      // Decoding stops at the first character outside the alphabet, so '=' padding or the
      // "<absent>" marker ends it.
      if (p == std::string::npos) break;
      // Only the low bits are ever read, so bits shifted out of the top of value lose nothing.
      // Example: "TWE=" emits 77 ('M') after "TW" and 0x61 ('a') after "E", then stops at '='.
      value = (value << 6) | static_cast<unsigned>(p);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        b[n++] = static_cast<unsigned char>((value >> bits) & 0xFF);
      }
    }
    b.resize(n);
    return b;
  }();
  // The 2048-bit private key pairs with the public key handed to the filter in Filter, which JOEP
  // is expected to be sealed with.
  return kq::credtest::OpenBlobWithLibrary(blob, kq::credtest::TestPrivateKey(2048)).value_or("<unopened>");
}

// Runs the filter on a one-page PostScript job titled Report, with `options` as its options
// string. In the mode test this string is pde-host's plain output.
kq::test::StreamRun Filter(const std::string& ppd, const std::string& options) {
  kq::test::StreamCase c;
  c.ppd = ppd;
  c.title = "Report";
  c.options = options;
  c.document = "%!PS-Adobe-3.0\nshowpage\n";
  // The filter receives the public key through the environment; OpenPassword holds the matching
  // private key.
  c.env["KQ_DEVICE_PUBLIC_KEY"] = kq::credtest::TestPublicKey(2048);
  return kq::test::RunFilter(c);
}

// ---- Both modes, and typing at print, to the printer ------------------------

struct ModeCase {
  const char* name;
  std::vector<std::string> steps;  // after opening the panel; the print follows
  // Steps sent after the print step, typed into the input window shown at print.
  std::vector<std::string> atPrint;
  // Expected job options by key, each looked up through Key.
  std::map<std::string, std::string> options;
  std::string user;      // JOAU
  std::string password;  // what JOEP opens to
  std::string account;   // DAID
};
KQ_CASE_PRINTS_AS_NAME(ModeCase)

class AccountModes : public ::testing::TestWithParam<ModeCase> {};

// Runs the panel script once with JSON to check the job options. It then runs the script again and
// passes that run's standard output to the filter as its options string, to check the accounting
// attributes in the printer stream.
TEST_P(AccountModes, ReachTheirKeySetAndTheAccountingLines) {
  const ModeCase& c = GetParam();
  HostEnv env;
  const std::string ppd = MakePpd(env.dir(), kLegacyPpd, {kAccount00});
  std::vector<std::string> steps = {R"({"open": "AccountKind"})"};
  steps.insert(steps.end(), c.steps.begin(), c.steps.end());
  steps.push_back(R"({"print": true})");
  steps.insert(steps.end(), c.atPrint.begin(), c.atPrint.end());
  const HostRun r = Host(ppd, Lines(steps));
  ASSERT_TRUE(r.doc["printed"].get<bool>()) << r.out << r.err;
  for (const auto& [key, value] : c.options) EXPECT_EQ(r.Option(Key(key)), value) << key;
  // Both information keys come out "0" in every mode case.
  EXPECT_EQ(r.Option(Key("JBAInfoListTicketKey")), "0");
  EXPECT_EQ(r.Option(Key("JBAInfoSetListTicketKey")), "0");

  const HostRun line = Host(ppd, Lines(steps), "", false);
  const kq::test::StreamRun job = Filter(ppd, line.out);
  ASSERT_EQ(job.status, 0) << job.err;
  EXPECT_EQ(Attribute(job.out, "JOAU"), c.user) << kq::test::Printable(job.out);
  EXPECT_EQ(OpenPassword(Attribute(job.out, "JOEP")), c.password);
  EXPECT_EQ(Attribute(job.out, "DAID"), c.account);
  // The plain password must never show up in the filter's error stream.
  EXPECT_EQ(job.err.find(c.password), std::string::npos);
}

// Setting 1007 to 1 moves the edits to the 2000-range tags and yields manage type "1"; otherwise
// the 3000-range tags give "2". Setting 3017 to 1 defers the typing to the 4000-range tags of the
// window at print.
INSTANTIATE_TEST_SUITE_P(
    Modes, AccountModes,
    ::testing::Values(
        ModeCase{"administration_mode_user_keys",
                 {R"({"press": 1009})", R"({"set": 3006, "value": 2})", R"({"set": 3007, "value": "alice"})",
                  R"({"set": 3009, "value": "pass1"})", R"({"set": 3018, "value": "acc1"})", R"({"press": "OK"})"},
                 {},
                 {{"JBAManageTypeListTicketKey", "2"}, {"JBAUserIDListCtrlTicket", "2"}, {"JBAUserIDTextEditTicket", "alice"}},
                 "alice",
                 "pass1",
                 "acc1"},
        ModeCase{"user_mode_administrator_keys",
                 {R"({"set": 1007, "value": 1})", R"({"press": 1009})", R"({"set": 2006, "value": 2})",
                  R"({"set": 2007, "value": "bob"})", R"({"set": 2009, "value": "word2"})", R"({"press": "OK"})"},
                 {},
                 {{"JBAManageTypeListTicketKey", "1"}, {"JBAAdminUserIDTextEditTicket", "bob"}},
                 "bob",
                 "word2",
                 ""},
        ModeCase{"typed_at_print_in_masked_fields",
                 {R"({"press": 1009})", R"({"set": 3017, "value": 1})", R"({"press": "OK"})"},
                 {R"({"set": 4015, "value": "carol"})", R"({"set": 4008, "value": "secret1"})",
                  R"({"set": 4018, "value": "dept9"})", R"({"press": "OK"})"},
                 {{"JBAUserInputRadioBtnTicket", "1"}, {"JBAInputUserIDTextEditTicket", "carol"}},
                 "carol",
                 "secret1",
                 "dept9"}),
    kCaseName);

// Cancelling the window at print refuses the job: nothing is printed, and the single print event
// names the panel as the refuser.
TEST(AccountInput, CancelAtPrintStopsTheJob) {
  HostEnv env;
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, {kAccount00}),
                         Lines({R"({"open": "AccountKind"})", R"({"press": 1009})", R"({"set": 3017, "value": 1})",
                                R"({"press": "OK"})", R"({"print": true})", R"({"press": "Cancel"})"}));
  EXPECT_FALSE(r.doc["printed"].get<bool>());
  ASSERT_EQ(r.Events("print").size(), 1u) << r.out;
  EXPECT_EQ(r.Events("print")[0]["print"]["refused_by"], "com.korvane.vq.q27.pde.AccountKind");
}

// ---- Fields ---------------------------------------------------------------------

struct FieldCase {
  const char* name;
  std::vector<std::string> ppd;
  std::vector<std::string> steps;  // in the administration-mode window, then OK
  // 0 means no refusal is expected.
  int refusedTag;
  // Empty means no alert is expected; args are the alert's arguments.
  std::string alert;
  json args;
};
KQ_CASE_PRINTS_AS_NAME(FieldCase)

class AccountFields : public ::testing::TestWithParam<FieldCase> {};

// After the listed steps, OK is pressed and the windows are shown. A refused keystroke is reported
// as one refused event with its tag. An alert keeps the window titled "User Window Title String"
// last; with no alert, the panel is last.
TEST_P(AccountFields, KeystrokeFiltersAndOkChecks) {
  const FieldCase& c = GetParam();
  HostEnv env;
  std::vector<std::string> steps = {R"({"open": "AccountKind"})", R"({"press": 1009})"};
  steps.insert(steps.end(), c.steps.begin(), c.steps.end());
  steps.push_back(R"({"press": "OK"})");
  steps.push_back(R"({"show": true})");
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, c.ppd), Lines(steps));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> refused = r.Events("refused");
  ASSERT_EQ(refused.size(), c.refusedTag != 0 ? 1u : 0u) << r.out;
  if (c.refusedTag != 0) {
    EXPECT_EQ(refused[0]["refused"]["tag"], c.refusedTag);
  }
  const auto alerts = Alerts(r);
  if (c.alert.empty()) {
    EXPECT_TRUE(alerts.empty()) << r.out;
    EXPECT_EQ(r.Events("window").back()["window"], "com.korvane.vq.q27.pde.AccountKind");
  } else {
    ASSERT_EQ(alerts.size(), 1u) << r.out;
    EXPECT_EQ(alerts[0].first, c.alert);
    EXPECT_EQ(alerts[0].second, c.args);
    EXPECT_EQ(r.Events("window").back()["window"], "User Window Title String");
  }
}

// With a 4-digit minimum in the PPD, a 3-digit billing password raises Message60 with the argument
// "4".
const std::vector<std::string> kMinimum4 = {
    kAccount00, "*OpenUI *QZMinDigitPasscode/Minimum Password: PickOne", "*DefaultQZMinDigitPasscode: Min4Digits",
    "*QZMinDigitPasscode Min4Digits/4 Digits: \"\"", "*CloseUI: *QZMinDigitPasscode"};

// Each keystroke case sets a bad value and then "u". Exactly one refusal with the field's tag is
// expected, so the second set must be accepted.
INSTANTIATE_TEST_SUITE_P(
    Limits, AccountFields,
    ::testing::Values(
        FieldCase{"user_id_outside_ascii", {kAccount00},
                  {R"({"set": 3006, "value": 2})", R"({"set": 3007, "value": "\u00fc"})", R"({"set": 3007, "value": "u"})"},
                  3007, "", {}},
        FieldCase{"user_id_33_characters", {kAccount00},
                  {R"({"set": 3006, "value": 2})", R"({"set": 3007, "value": "abcdefghijklmnopqrstuvwxyz1234567"})",
                   R"({"set": 3007, "value": "u"})"},
                  3007, "", {}},
        FieldCase{"billing_password_letter", {kAccount00}, {R"({"set": 3014, "value": "12a"})"}, 3014, "", {}},
        FieldCase{"typed_user_id_required", {kAccount00}, {R"({"set": 3006, "value": 2})"}, 0, "Warning32",
                  json::array()},
        FieldCase{"user_password_of_3_on_type_0", {kAccount00}, {R"({"set": 3009, "value": "abc"})"}, 0, "Warning33",
                  json::array()},
        FieldCase{"user_password_of_3_on_a_domain_type", {"*QZXAccountingSettings: \"Default03-00\""},
                  {R"({"set": 3009, "value": "abc"})"}, 0, "", {}},
        FieldCase{"billing_password_below_ppd_minimum", kMinimum4, {R"({"set": 3014, "value": "123"})"}, 0,
                  "Message60", json::array({"4"})},
        FieldCase{"billing_id_of_blanks", {kAccount00}, {R"({"set": 3013, "value": "  "})"}, 0, "Warning38",
                  json::array()}),
    kCaseName);

// Turning on 3017 while 3006 is 2 and no user ID is typed raises Warning32. The first window shown
// has 3017 back at 0 and 3005 at 1.
TEST(AccountFields, EnterAtPrintIsRefusedWhileADetailFails) {
  HostEnv env;
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, {kAccount00}),
                         Lines({R"({"open": "AccountKind"})", R"({"press": 1009})", R"({"set": 3006, "value": 2})",
                                R"({"set": 3017, "value": 1})", R"({"show": true})"}));
  ASSERT_EQ(Alerts(r).size(), 1u) << r.out;
  EXPECT_EQ(Alerts(r)[0].first, "Warning32");
  EXPECT_EQ(r.Control(0, 3017)["value"], 0);
  EXPECT_EQ(r.Control(0, 3005)["value"], 1);
}

// Two show steps give two windows. After the blank billing ID, Warning38A keeps 4009 at 1 and 4004
// at 0. After "B7", 4004 becomes 1 and 4011 is hidden.
TEST(AccountInput, LeavingASideFirstChecksItsValues) {
  HostEnv env;
  // A billing ID of blanks keeps the billing side; a good one lets the
  // user go back to authenticating.
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, {kAccount00}),
                         Lines({R"({"open": "AccountKind"})", R"({"press": 1009})", R"({"set": 3017, "value": 1})",
                                R"({"set": 3021, "value": 0})", R"({"press": "OK"})", R"({"print": true})",
                                R"({"set": 4009, "value": 1})", R"({"set": 4011, "value": "  "})",
                                R"({"set": 4004, "value": 1})", R"({"show": true})", R"({"set": 4011, "value": "B7"})",
                                R"({"set": 4004, "value": 1})", R"({"show": true})"}));
  ASSERT_EQ(Alerts(r).size(), 1u) << r.out;
  EXPECT_EQ(Alerts(r)[0].first, "Warning38A");
  EXPECT_EQ(r.Control(0, 4009)["value"], 1);
  EXPECT_EQ(r.Control(0, 4004)["value"], 0);
  EXPECT_EQ(r.Control(1, 4004)["value"], 1);
  EXPECT_EQ(r.Control(1, 4011)["hidden"], true);
}

// ---- Information-set cases ----------------------------------------------------

struct CaseCase {
  const char* name;
  std::string choice;
  int info;
  // The expected JBAInfoSetListTicketKey value.
  int infoCase;
};
KQ_CASE_PRINTS_AS_NAME(CaseCase)

class AccountCases : public ::testing::TestWithParam<CaseCase> {};

TEST_P(AccountCases, SelectIdAndInformationListGiveTheCase) {
  const CaseCase& c = GetParam();
  HostEnv env;
  std::vector<std::string> steps = {R"({"open": "AccountKind"})"};
  // Information list 1 is reached without setting tag 1008, so these cases rely on 1 being the
  // panel's starting value.
  if (c.info != 1) steps.push_back(R"({"set": 1008, "value": )" + std::to_string(c.info) + "}");
  steps.push_back(R"({"show": true})");
  steps.push_back(R"({"print": true})");
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, SelectID(c.choice)), Lines(steps));
  ASSERT_TRUE(r.doc["printed"].get<bool>()) << r.out;
  EXPECT_EQ(r.Option(Key("JBAInfoSetListTicketKey")), std::to_string(c.infoCase));
  EXPECT_EQ(r.Option(Key("JBAInfoListTicketKey")), std::to_string(c.info));
  // Case 8 disables tag 1009, while 1008 is never hidden in any case.
  const bool locked = c.infoCase == 8;
  EXPECT_EQ(r.Control(0, 1009)["enabled"], !locked);  // detailed settings
  EXPECT_EQ(r.Control(0, 1008)["hidden"], false);
  // Case 8 and the billing-only information list write no user identity.
  if (locked || c.info == 2) {
    // These cases write "UnknownUser" as the user identity.
    EXPECT_EQ(r.Option(Key("JBAUserIDTextEditTicket")), "UnknownUser");
  }
  if (c.info == 1) {
    EXPECT_EQ(r.Option(Key("JBAStorageIDTextEditTicket")), "");
  }
}

// The case follows from the choice and the list together. "None" gives 8 with list 1 but 9 with
// list 2, and an unlisted choice gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, AccountCases,
                         ::testing::Values(CaseCase{"user_and_account_user_fixed", "UserID_AccountID", 1, 5},
                                           CaseCase{"user_id_switch", "UserID", 3, 2},
                                           CaseCase{"account_id_user_fixed", "AccountID", 1, 7},
                                           CaseCase{"none_user_fixed_locks_everything", "None", 1, 8},
                                           CaseCase{"none_billing_fixed", "None", 2, 9},
                                           CaseCase{"unknown_choice", "Other", 1, 1}),
                         kCaseName);

// With list 2 the window at print hides 4004 and 4015 and has 4009 at 1. The value typed into 4014
// comes out as the input storage ID, with its radio key "1".
TEST(AccountCases, BillingFixedInputWindowShowsOnlyBilling) {
  HostEnv env;
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, SelectID("UserID")),
                         Lines({R"({"open": "AccountKind"})", R"({"set": 1008, "value": 2})", R"({"press": 1009})",
                                R"({"set": 3017, "value": 1})", R"({"press": "OK"})", R"({"print": true})",
                                R"({"show": true})", R"({"set": 4014, "value": "B42"})", R"({"press": "OK"})"}));
  ASSERT_TRUE(r.doc["printed"].get<bool>()) << r.out;
  EXPECT_EQ(r.Control(0, 4004)["hidden"], true);
  EXPECT_EQ(r.Control(0, 4009)["value"], 1);
  EXPECT_EQ(r.Control(0, 4015)["hidden"], true);
  EXPECT_EQ(r.Option(Key("JBAInputStorageIDTextEditTicket")), "B42");
  EXPECT_EQ(r.Option(Key("JBAInputStrgRadioBtnTicketKey")), "1");
}

// ---- Remembered values and this machine ----------------------------------------

TEST(AccountRemembered, UserValuesAndAllUsersValuesOnlyFromAnAdministrator) {
  // The first run sets 1007 to 1 and the admin-side user ID "shared". The stored text keeps
  // reference 1 but never the password.
  auto env = std::make_unique<HostEnv>(true);
  const std::string ppd = MakePpd(env->dir(), kLegacyPpd, {kAccount00});
  const HostRun admin = Host(ppd, Lines({R"({"open": "AccountKind"})", R"({"set": 1007, "value": 1})",
                                         R"({"press": 1009})", R"({"set": 2006, "value": 2})",
                                         R"({"set": 2007, "value": "shared"})", R"({"set": 2009, "value": "adm9pw"})",
                                         R"({"press": "OK"})", R"({"print": true})"}));
  ASSERT_TRUE(admin.doc["printed"].get<bool>()) << admin.out;
  const std::string stored = env->StoredText();
  EXPECT_NE(stored.find("JBAManageTypeListReference 1"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("adm9pw"), std::string::npos);

  // The same stores, now read by a user who is no administrator.
  setenv("KQ_ADMIN_GROUP", "kq-no-such-group", 1);
  const HostRun user = Host(ppd, Lines({R"({"open": "AccountKind"})", R"({"show": true})", R"({"press": 1009})",
                                        R"({"show": true})", R"({"press": "Cancel"})", R"({"print": true})"}));
  // The first window shows 1007 at 1 but disabled; the second shows the stored admin user ID, also
  // disabled, and it still reaches the job options.
  EXPECT_EQ(user.Control(0, 1007)["value"], 1);
  EXPECT_EQ(user.Control(0, 1007)["enabled"], false);
  EXPECT_EQ(user.Control(1, 2007)["value"], "shared");
  EXPECT_EQ(user.Control(1, 2007)["enabled"], false);
  EXPECT_EQ(user.Option(Key("JBAAdminUserIDTextEditTicket")), "shared");
  // The non-administrator's print stored the user's values only.
  const std::string after = env->StoredText();
  // The non-administrator's run left reference 1 in place and wrote no reference 2.
  EXPECT_NE(after.find("JBAManageTypeListReference 1"), std::string::npos);
  EXPECT_EQ(after.find("JBAManageTypeListReference 2"), std::string::npos);
}

// The first run types "dave" at print with remembering left as it starts. The next run's window at
// print shows it again.
TEST(AccountRemembered, RememberBoxOffForgetsTheInput) {
  HostEnv env;
  const std::string ppd = MakePpd(env.dir(), kLegacyPpd, SelectID("UserID_AccountID"));
  const std::string typed = Lines({R"({"open": "AccountKind"})", R"({"press": 1009})", R"({"set": 3017, "value": 1})",
                                   R"({"press": "OK"})", R"({"print": true})", R"({"set": 4015, "value": "dave"})",
                                   R"({"press": "OK"})"});
  ASSERT_TRUE(Host(ppd, typed).doc["printed"].get<bool>());
  const HostRun again = Host(ppd, Lines({R"({"open": "AccountKind"})", R"({"print": true})", R"({"show": true})"}));
  EXPECT_EQ(again.Control(0, 4015)["value"], "dave");
  // Setting 3020 to 0 clears the field already in the same run's window at print.
  const HostRun off = Host(ppd, Lines({R"({"open": "AccountKind"})", R"({"press": 1009})", R"({"set": 3020, "value": 0})",
                                       R"({"press": "OK"})", R"({"print": true})", R"({"show": true})"}));
  EXPECT_EQ(off.Control(0, 4015)["value"], "");
}

TEST(AccountMachine, WritesThisMachinesHostName) {
  HostEnv env;
  const HostRun r = Host(MakePpd(env.dir(), kLegacyPpd, {kAccount00}), Lines({R"({"print": true})"}));
  char host[256] = {};
  // Passing one byte less than the buffer keeps a terminating NUL even when the name fills the
  // rest.
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(r.Option(Key("JBAHostNameStringTicket")), host);
  const std::string address = r.Option(Key("JBAIPAddressStringTicket"));
  // An empty address is accepted; otherwise only its first character is checked.
  if (!address.empty()) {
    EXPECT_TRUE(address[0] == 'I' || address[0] == '6') << address;
  }
}

}  // namespace
}  // namespace accounttest
