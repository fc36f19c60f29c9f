// Authentication and accounting attributes in whole printer streams.
#include <gtest/gtest.h>

#include "tests/streams/identity_stream_helpers.h"

namespace kq::test {
namespace {

const char* const kLegacy = "identity_legacy.ppd";
const char* const kUtf8 = "identity_utf8.ppd";

// Appends piece `times` times; a count of zero or less gives an empty string. For example, Repeat
// of a two-byte sequence 40 times gives 80 bytes, which is the long UTF-8 login name of the last
// case.
std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Shares IdentityCase and ExpectIdentityStream with the identity tests, so a case here differs
// from those only in its options and expected file.
class JbaStreams : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(JbaStreams, WritesTheAttributesOfTheSettings) { ExpectIdentityStream(GetParam()); }

// Options joins the settings into one job option string. number_up and layout_two_by_two expect
// the same file, so a 2 by 2 layout is written like number-up=4. input_storage and
// input_storage_info_none differ only in JBAInfoListTicketKey (1 against 0), and each expects its
// own file.
INSTANTIATE_TEST_SUITE_P(
    Cases, JbaStreams,
    ::testing::Values(
        IdentityCase{"no_settings", kLegacy, "alice", "Report", "", "jba_no_settings.txt"},
        IdentityCase{"user_login",
                     kLegacy, "alice", "Report",
                     Options({"JBAManageTypeListTicketKey=2", "JBAUserSettingRadioBtnTicket=1",
                              "JBAUserIDListCtrlTicket=1", "JBAInfoListTicketKey=0", "JBAUserIDTextEditTicket=''"}),
                     "jba_user_login.txt"},
        IdentityCase{"user_login_password", kLegacy, "alice", "Report",
                     Options({"JBAManageTypeListTicketKey=2", "JBAUserSettingRadioBtnTicket=1",
                              "JBAUserIDListCtrlTicket=1", "JBAInfoListTicketKey=0", "JBAUserIDTextEditTicket=''",
                              "JBAUserPasswordTextEditTicket=" + kPlainPassword}),
                     "jba_user_login_password.txt"},
        IdentityCase{"input_storage", kLegacy, "alice", "Report",
                     Options({"JBAManageTypeListTicketKey=2", "JBAUserInputRadioBtnTicket=1",
                              "JBAInputStrgRadioBtnTicketKey=1", "JBAInfoListTicketKey=1",
                              "JBAInputStorageIDTextEditTicket=ST01", "JBAUserIDTextEditTicket=''"}),
                     "jba_input_storage.txt"},
        IdentityCase{"input_storage_info_none", kLegacy, "alice", "Report",
                     Options({"JBAManageTypeListTicketKey=2", "JBAUserInputRadioBtnTicket=1",
                              "JBAInputStrgRadioBtnTicketKey=1", "JBAInfoListTicketKey=0",
                              "JBAInputStorageIDTextEditTicket=ST01", "JBAUserIDTextEditTicket=''"}),
                     "jba_input_storage_noinfo.txt"},
        IdentityCase{"input_storage_password", kLegacy, "alice", "Report",
                     Options({"JBAManageTypeListTicketKey=2", "JBAUserInputRadioBtnTicket=1",
                              "JBAInputStrgRadioBtnTicketKey=1", "JBAInfoListTicketKey=1",
                              "JBAInputStorageIDTextEditTicket=ST01", "JBAUserIDTextEditTicket=''",
                              "JBAInputStoragePasswordTextEditTicket=" + kPlainPassword}),
                     "jba_input_storage_password.txt"},
        IdentityCase{"info_setting_8", kLegacy, "alice", "Report",
                     Options({"JBAManageTypeListTicketKey=2", "JBAUserSettingRadioBtnTicket=1",
                              "JBAUserIDListCtrlTicket=1", "JBAInfoListTicketKey=1", "JBAInfoSetListTicketKey=8",
                              "JBAUserIDTextEditTicket=''"}),
                     "jba_case8.txt"},
        IdentityCase{"admin", kLegacy, "alice", "Report",
                     Options({"JBAManageTypeListTicketKey=1", "JBAAdminUserSettingRadioBtnTicket=1",
                              "JBAAdminUserIDListCtrlTicket=1", "JBAInfoListTicketKey=0",
                              "JBAAdminDomainNameTextEditTicket=CORP", "JBAIPAddressStringTicket=192.0.2.7"}),
                     "jba_admin.txt"},
        IdentityCase{"admin_input", kLegacy, "alice", "Report",
                     Options({"JBAManageTypeListTicketKey=1", "JBAAdminUserInputRadioBtnTicket=1",
                              "JBAInputAuthRadioBtnTicketKey=1", "JBAInfoListTicketKey=0",
                              "JBAInputUserIDTextEditTicket=bob", "JBAInputDomainNameTextEditTicket=CORP",
                              "JBAInputAccountIDTextEditTicket=A100", "JBAUserIDTextEditTicket=''"}),
                     "jba_admin_input.txt"},
        IdentityCase{"number_up", kLegacy, "alice", "Report", Options({"number-up=4"}), "jba_number_up.txt"},
        IdentityCase{"layout_two_by_two", kLegacy, "alice", "Report",
                     Options({"com.apple.print.PrintSettings.PMLayoutRows..n.=2",
                              "com.apple.print.PrintSettings.PMLayoutColumns..n.=2"}),
                     "jba_number_up.txt"},
        IdentityCase{"utf8_long_user", kUtf8, Repeat("\xc3\xa9", 40), "Report", "", "jba_utf8_long_user.txt"}),
    CaseName);

// The administrator rows are logged before the marker line, the common rows
// after it.
TEST(JbaStreams, MarkerLineSeparatesAdministratorAndCommonRows) {
  StreamCase c;
  // Only the legacy PPD is run here; the check concerns the log order, not the encoding.
  c.ppd = IdentityPpd(kLegacy);
  c.title = "Report";
  c.document = kIdentityDoc;
  // A fixed host name keeps the run independent of the machine.
  c.env["KQ_HOSTNAME"] = kHostName;
  // Management type 1 with the administrator user settings produces administrator rows, which the
  // checks below expect to find before the marker.
  c.options = Options({"JBAManageTypeListTicketKey=1", "JBAAdminUserSettingRadioBtnTicket=1",
                       "JBAAdminUserIDListCtrlTicket=1", "JBAInfoListTicketKey=0"});
  const StreamRun run = RunFilter(c);
  // Matched exactly, including the two spaces before "start" and the trailing newline.
  const std::string marker = "########JBAFmtTableCommon  start ....\n";
  const size_t at = run.err.find(marker);
  ASSERT_NE(at, std::string::npos) << run.err;
  // Searching again from at + 1 shows the marker is logged once; a second marker would make the
  // before-and-after split ambiguous.
  EXPECT_EQ(run.err.find(marker, at + 1), std::string::npos);
  // These are the format strings as logged, with %c and %s not expanded, so they are matched
  // literally in stderr.
  const std::string adminAcna = "#######prtFmtTable[i].printCommandString=@PJL SET JOBATTR=%c@ACNA=%s%c%c%c\n";
  const std::string cnam = "#######prtFmtTable[i].printCommandString=@PJL SET JOBATTR=%c@CNAM=%s%c\n";
  // If the administrator row were missing, find would give npos, which is never less than at, so
  // its absence fails this check too.
  EXPECT_LT(run.err.find(adminAcna), at);
  EXPECT_GT(run.err.find(cnam), at);
  // The table log goes to stderr; the printer stream on stdout must hold no '#' at all.
  EXPECT_EQ(run.out.find("#"), std::string::npos);
}

}  // namespace
}  // namespace kq::test
