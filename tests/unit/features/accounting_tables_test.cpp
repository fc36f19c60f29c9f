// The print type and accounting tables: binding, row shapes, and the rows a
// setting selects, run in-process.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "filter/features/accounting.h"
#include "filter/features/print_type.h"
#include "tests/unit/features/job_under_test.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// Sets any fixed-size text field to "v" whatever its size N; a template is needed because the
// fields differ in size.
template <size_t N>
void Fill(FixedText<N>& field) { field.set("v"); }

// Every text a row can substitute holds "v".
void FillEveryText(FilterJob& job) {
  // Each group lists the plain, admin and input forms of the same account text.
  XpjlOptionJBA& a = job.xpjlOptionJBA;
  for (auto* f : {&a.userID, &a.adminUserID, &a.inputUserID}) Fill(*f);
  for (auto* f : {&a.domain, &a.adminDomain, &a.inputDomain}) Fill(*f);
  for (auto* f : {&a.accountID, &a.adminAccountID, &a.inputAccountID}) Fill(*f);
  for (auto* f : {&a.storageID, &a.adminStorageID, &a.inputStorageID}) Fill(*f);
  for (auto* f : {&a.userPassword, &a.storagePassword, &a.adminUserPassword, &a.adminStoragePassword,
                  &a.inputStoragePassword, &a.inputUserPassword}) {
    Fill(*f);
  }
  Fill(a.ipAddress);
  XpjlOptionPrintType& p = job.xpjlOptionPrintType;
  for (auto* f : {&p.password, &p.mailboxPassword}) Fill(*f);
  Fill(p.userName);
  Fill(p.documentName);
  Fill(p.delayTime);
  Fill(p.mailboxNumber);
  // Job-level names are also substituted by some rows, so they are filled too.
  Fill(job.StdUserName);
  Fill(job.StdJBAUserName);
  Fill(job.StdDocumentName);
  Fill(job.PTStdDocumentName);
  Fill(job.HostNameStr);
  Fill(job.StdNUpInfo);
}

// Every row's parameters match its placeholders: with every value present
// each row builds a whole line.
void ExpectEveryRowBuilds(const PrtFmtEntry* table, int count, const char* tableName) {
  // BuildPrintComand fills a row's format with its parameters as UTF-8 into a kCommandLimit
  // buffer, and a returned length of zero fails the row. The built line must end in '\n' and
  // contain no '%', that is, no placeholder left unfilled.
  for (int i = 0; i < count; ++i) {
    char command[kCommandLimit];
    const size_t n = BuildPrintComand(table[i].printCommandString, table[i].parameters, command, sizeof command,
                                      text::TextEncoding::Utf8);
    // Rows are reported counting from 1.
    ASSERT_GT(n, 0u) << tableName << " row " << i + 1 << ": " << table[i].printCommandString;
    const std::string line(command, n);
    EXPECT_EQ(line.back(), '\n') << tableName << " row " << i + 1;
    EXPECT_EQ(line.find('%'), std::string::npos) << tableName << " row " << i + 1;
  }
}

// Both tables must report bound after initialization. With every text filled, each row of all four
// tables must then build a whole line.
TEST(FeatureTables, EveryRowBindsAndBuildsAWholeLine) {
  JobUnderTest t;
  PrintTypeInializeDescriptionTableFromFilter(t.job);
  JBAInializeDescriptionTableFromFilter(t.job);
  EXPECT_TRUE(t.job.printTypeTables.bound);
  EXPECT_TRUE(t.job.jbaTables.bound);
  FillEveryText(t.job);
  ExpectEveryRowBuilds(t.job.printTypeTables.PrintTypeFmtTable, kPrintTypeFmtRows, "PrintTypeFmtTable");
  ExpectEveryRowBuilds(t.job.printTypeTables.PrintTypeFmtPartTable, kPrintTypeFmtPartRows, "PrintTypeFmtPartTable");
  ExpectEveryRowBuilds(t.job.jbaTables.JBAFmtTableAdmin, kJBAFmtTableAdminRows, "JBAFmtTableAdmin");
  ExpectEveryRowBuilds(t.job.jbaTables.JBAFmtTableCommon, kJBAFmtTableCommonRows, "JBAFmtTableCommon");
}

// The part table must be rows 1 to 3 and 8 to 11 of the full table, in that order, with the same
// format, parameters and condition; full-table rows 4 to 7 have no counterpart.
TEST(FeatureTables, ReducedPrintTypeTableIsTheFullTableWithoutMailboxAndDelay) {
  JobUnderTest t;
  PrintTypeInializeDescriptionTableFromFilter(t.job);
  const PrintTypeTables& pt = t.job.printTypeTables;
  const int fullRows[kPrintTypeFmtPartRows] = {1, 2, 3, 8, 9, 10, 11};
  for (int i = 0; i < kPrintTypeFmtPartRows; ++i) {
    const PrtFmtEntry& part = pt.PrintTypeFmtPartTable[i];
    // The table of row numbers counts from 1, so 1 is subtracted to get the index.
    const PrtFmtEntry& full = pt.PrintTypeFmtTable[fullRows[i] - 1];
    EXPECT_STREQ(part.printCommandString, full.printCommandString);
    EXPECT_EQ(part.parameters, full.parameters);
    EXPECT_EQ(part.condition, full.condition);
  }
}

// ---- rows selected by the accounting settings ----------------------------

const std::string kHead =
    "@PJL SET JOBATTR=\"@CNAM=mac1\"\n"
    "@PJL SET JOBATTR=\"@LUNA=alice\"\n"
    "@PJL SET JOBATTR=\"@NLPP=1\"\n";
// Unlike the lines of kHead, this line ends in "\r\n", and the expected outputs below mix both
// line ends.
const std::string kAcna = "@PJL SET JOBATTR=\"@ACNA=Report\"\r\n";

// Builds one attribute line; for example Attr("DAID", "A1") gives @PJL SET JOBATTR="@DAID=A1"
// followed by "\r\n", unless another end is passed.
std::string Attr(const char* name, const char* value, const char* end = "\r\n") {
  return std::string("@PJL SET JOBATTR=\"@") + name + "=" + value + "\"" + end;
}

// Each case gives its settings as space-separated short names and the whole text the job must
// write.
struct JbaCase {
  const char* name;
  std::string options;  // names without the print-settings prefix
  std::string expected;
};
KQ_CASE_PRINTS_AS_NAME(JbaCase)

std::string Prefixed(const std::string& names) {
  // Splits the names on single spaces and puts the settings prefix before each one, so "A=1 B=2"
  // becomes two prefixed names joined by one space. A trailing space ends the loop without adding
  // an empty name, because from then equals the size.
  std::string out;
  size_t from = 0;
  while (from < names.size()) {
    size_t end = names.find(' ', from);
    if (end == std::string::npos) end = names.size();
    if (!out.empty()) out += ' ';
    out += "com.korvane.vq.tqa.printsettings." + names.substr(from, end - from);
    from = end + 1;
  }
  return out;
}

class JbaRows : public ::testing::TestWithParam<JbaCase> {};

TEST_P(JbaRows, SettingsSelectTheRows) {
  // Each case sets the same job names, parses its options, then binds the tables, reads the
  // settings and writes the output, in that order, and compares everything written.
  const JbaCase& c = GetParam();
  JobUnderTest t;
  FilterJob& job = t.job;
  job.StdUserName.set("alice");
  job.StdJBAUserName.set("alice");
  job.StdDocumentName.set("Report");
  job.HostNameStr.set("mac1");
  // The options are parsed before the three JBA calls run.
  job.options.Parse(Prefixed(c.options));
  JBAInializeDescriptionTableFromFilter(job);
  JBAGetTicketFromPDE(job);
  JBAOutputXPJLCommandFromFilter(job);
  EXPECT_EQ(t.Out(), c.expected);
}

// Shared starts for the option strings: manage type 1 with the admin setting or admin input
// button, or manage type 2 with the user setting or user input button. Each ends in a space so a
// case's own names can follow.
const std::string kAdminLogin =
    "JBAManageTypeListTicketKey=1 JBAAdminUserSettingRadioBtnTicket=1 JBAAdminUserIDListCtrlTicket=1 "
    "JBAUserIDTextEditTicket=x ";
const std::string kAdminInput =
    "JBAManageTypeListTicketKey=1 JBAAdminUserInputRadioBtnTicket=1 JBAUserIDTextEditTicket=x ";
const std::string kUserSetting = "JBAManageTypeListTicketKey=2 JBAUserSettingRadioBtnTicket=1 JBAUserIDTextEditTicket=x ";
const std::string kUserInput = "JBAManageTypeListTicketKey=2 JBAUserInputRadioBtnTicket=1 JBAUserIDTextEditTicket=x ";

// In the administrator cases the attribute lines come before kHead and kAcna appears a second time
// after it. Some JOAU lines end in "\n" alone, and the input storage case writes DAID and ACID
// before JOAU.
INSTANTIATE_TEST_SUITE_P(
    Administrator, JbaRows,
    ::testing::Values(
        JbaCase{"login_billing", kAdminLogin + "JBAInfoListTicketKey=2 JBAInfoSetListTicketKey=0",
                Attr("JOAU", "UnknownUser", "\n") + Attr("JOEP", "") + Attr("DAID", "") + kAcna + kHead + kAcna},
        JbaCase{"login_user_account", kAdminLogin + "JBAInfoListTicketKey=1",
                Attr("JOAU", "alice") + Attr("JOEP", "") + Attr("DAID", "") + kAcna + kHead + kAcna},
        JbaCase{"login_all", kAdminLogin + "JBAInfoListTicketKey=3",
                Attr("JOAU", "alice") + Attr("JOEP", "") + Attr("DAID", "") + kAcna + kHead + kAcna},
        JbaCase{"login_case_8", kAdminLogin + "JBAInfoListTicketKey=1 JBAInfoSetListTicketKey=8",
                Attr("JOAU", "UnknownUser", "\n") + Attr("JOEP", "") + Attr("DAID", "") + kAcna + kHead + kAcna},
        JbaCase{"entered_id_with_storage",
                "JBAManageTypeListTicketKey=1 JBAAdminUserSettingRadioBtnTicket=1 JBAAdminUserIDListCtrlTicket=2 "
                "JBAUserIDTextEditTicket=x JBAAdminUserIDTextEditTicket=root JBAAdminAccountIDTextEditTicket=A1 "
                "JBAAdminStorageIDTextEditTicket=S1",
                Attr("JOAU", "root") + Attr("JOEP", "") + Attr("DAID", "A1") + Attr("ACID", "S1") + kAcna +
                    Attr("ACEP", "") + kHead + kAcna},
        JbaCase{"input_case_8",
                kAdminInput + "JBAInputAuthRadioBtnTicketKey=1 JBAInfoSetListTicketKey=8 "
                              "JBAInputUserIDTextEditTicket=bob JBAInputAccountIDTextEditTicket=A1",
                Attr("JOAU", "UnknownUser") + Attr("JOEP", "") + Attr("DAID", "") + kAcna + kHead + kAcna},
        JbaCase{"input_without_id", kAdminInput + "JBAInputAuthRadioBtnTicketKey=1",
                Attr("JOAU", "UnknownUser") + Attr("JOEP", "") + Attr("DAID", "") + kAcna + kHead + kAcna},
        JbaCase{"input_storage",
                kAdminInput + "JBAInputStrgRadioBtnTicketKey=1 JBAInfoListTicketKey=1 JBAInputStorageIDTextEditTicket=S2",
                Attr("DAID", "") + Attr("ACID", "S2") + kAcna + Attr("JOAU", "UnknownUser", "\n") +
                    Attr("JOEP", "", "\n") + Attr("ACEP", "") + kHead + kAcna}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// In the user cases kHead comes first, followed by the attribute lines and a single kAcna at the
// end.
INSTANTIATE_TEST_SUITE_P(
    User, JbaRows,
    ::testing::Values(
        JbaCase{"entered_id_domain_account_storage",
                kUserSetting + "JBAUserIDListCtrlTicket=2 JBAUserIDTextEditTicket=bob JBADomainNameTextEditTicket=CORP "
                               "JBAAccountIDTextEditTicket=A1 JBAStorageIDTextEditTicket=S1",
                kHead + Attr("JOAU", "bob") + Attr("JOEP", "") + Attr("JOAD", "CORP") + Attr("DAID", "A1") +
                    Attr("ACID", "S1") + Attr("ACEP", "") + kAcna},
        JbaCase{"login_billing", kUserSetting + "JBAUserIDListCtrlTicket=1 JBAInfoListTicketKey=2",
                kHead + Attr("JOAU", "UnknownUser", "\n") + Attr("JOEP", "") + Attr("DAID", "") + kAcna},
        JbaCase{"login_all", kUserSetting + "JBAUserIDListCtrlTicket=1 JBAInfoListTicketKey=3",
                kHead + Attr("JOAU", "alice") + Attr("JOEP", "") + Attr("DAID", "") + kAcna},
        JbaCase{"input_auth",
                kUserInput + "JBAInputAuthRadioBtnTicketKey=1 JBAInfoSetListTicketKey=0 JBAInputUserIDTextEditTicket=bob "
                             "JBAInputDomainNameTextEditTicket=D JBAInputAccountIDTextEditTicket=A1",
                kHead + Attr("JOAU", "bob") + Attr("JOEP", "") + Attr("JOAD", "D") + Attr("DAID", "A1") + kAcna},
        JbaCase{"input_auth_case_8",
                kUserInput + "JBAInputAuthRadioBtnTicketKey=1 JBAInfoSetListTicketKey=8 JBAInputUserIDTextEditTicket=bob "
                             "JBAInputAccountIDTextEditTicket=A1",
                kHead + Attr("JOAU", "UnknownUser") + Attr("JOEP", "") + Attr("DAID", "") + kAcna},
        JbaCase{"unsafe_values_count_as_empty",
                kUserSetting + "JBAUserIDListCtrlTicket=2 JBAUserIDTextEditTicket=/98/34/111/98 "
                               "JBADomainNameTextEditTicket=/67/13/10 JBAAccountIDTextEditTicket=/65/9/49 "
                               "JBAIPAddressStringTicket=/49/34",
                kHead + Attr("DAID", "") + kAcna}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// With no options and only StdJBAUserName set, the host line falls back to "UnknownHost". These
// three lines end in "\n", while the JOAU line ends in "\r\n".
TEST(JbaRows, UnknownHostAndUserWhenTheNamesAreEmpty) {
  JobUnderTest t;
  t.job.StdJBAUserName.set("UnknownUser");
  JBAInializeDescriptionTableFromFilter(t.job);
  JBAGetTicketFromPDE(t.job);
  JBAOutputXPJLCommandFromFilter(t.job);
  EXPECT_EQ(t.Out(), Attr("CNAM", "UnknownHost", "\n") + Attr("LUNA", "UnknownUser", "\n") +
                         Attr("NLPP", "1", "\n") + Attr("JOAU", "UnknownUser"));
}

// ---- print type values ---------------------------------------------------

struct PrintTypeValueCase {
  const char* name;
  std::string options;  // names without the print-settings prefix
  std::string userName, documentName, delayTime, mailboxNumber;
};
KQ_CASE_PRINTS_AS_NAME(PrintTypeValueCase)

class PrintTypeValues : public ::testing::TestWithParam<PrintTypeValueCase> {};

// Only the print-type settings are read, and each of the four values is checked as read back into
// the job's print-type fields.
TEST_P(PrintTypeValues, UnusableValuesCountAsEmpty) {
  const PrintTypeValueCase& c = GetParam();
  JobUnderTest t;
  t.job.options.Parse(Prefixed(c.options));
  PrintTypeGetTicketFromPDE(t.job);
  const XpjlOptionPrintType& r = t.job.xpjlOptionPrintType;
  EXPECT_EQ(r.userName.view(), c.userName);
  EXPECT_EQ(r.documentName.view(), c.documentName);
  EXPECT_EQ(r.delayTime.view(), c.delayTime);
  EXPECT_EQ(r.mailboxNumber.view(), c.mailboxNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintTypeValues,
    ::testing::Values(
        PrintTypeValueCase{"usable", "PrintTypeUserNameTicketKey=bob DocumentNameTicketKey=Minutes "
                                     "DelayPrintTicketKey=2024:06:30:18:05 PrintTypeMBNTicketKey=0042",
                           "bob", "Minutes", "2024:06:30:18:05", "0042"},
        PrintTypeValueCase{"quotes_and_line_ends",
                           "PrintTypeUserNameTicketKey=/98/34 DocumentNameTicketKey=/77/13/10/64 "
                           "DelayPrintTicketKey=/50/34 PrintTypeMBNTicketKey=/49/34",
                           "", "", "", ""},
        PrintTypeValueCase{"mailbox_not_digits", "PrintTypeMBNTicketKey=12a", "", "", "", ""},
        PrintTypeValueCase{"mailbox_cut_to_field", "PrintTypeMBNTicketKey=123456", "", "", "", "1234"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kq::test
