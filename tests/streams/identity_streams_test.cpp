// Outside text that tries to end a quoted value and start a second command
// (title, login name, entered user ID, print-type user name, mailbox number)
// changes no line of the header beyond the usual fallbacks.
#include <gtest/gtest.h>

#include "tests/streams/identity_stream_helpers.h"

namespace kq::test {
namespace {

const char* const kLegacy = "identity_legacy.ppd";
const char* const kUtf8 = "identity_utf8.ppd";

// A closing quote with no line break: the cases using this title expect the same file as the CRLF
// title, so a bare quote is enough to make the filter leave the title out.
const std::string kQuoteOnly = "Report\" @PJL SET HOLD=STORE";

// Builds the options for input authentication with an entered user ID, and also passes the
// text-edit user ID as ''. For example, InputAuthOptions("''") gives an empty entered ID, and that
// case expects the same fallback file as the hostile ID.
std::string InputAuthOptions(const std::string& userID) {
  return Options({"JBAManageTypeListTicketKey=2", "JBAUserInputRadioBtnTicket=1", "JBAInputAuthRadioBtnTicketKey=1",
                  "JBAUserIDTextEditTicket=''", "JBAInputUserIDTextEditTicket=" + userID});
}

// Each parameter is one whole filter run, handed to ExpectIdentityStream along with the expected
// stream file named in its last field.
class IdentityInjection : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(IdentityInjection, FallsBackWithoutAnExtraCommand) { ExpectIdentityStream(GetParam()); }

// CaseName turns each case into its gtest name, so the first fields must stay unique and made of
// letters, digits and underscores. The mailbox number "1;X" contains no line break, yet it falls
// back to the same no-number file as the hostile one, so any non-digit mailbox number is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityInjection,
    ::testing::Values(
        IdentityCase{"title_crlf", kLegacy, "alice", kInjection, "", "identity_title_injection_legacy.txt"},
        IdentityCase{"title_quote", kLegacy, "alice", kQuoteOnly, "", "identity_title_injection_legacy.txt"},
        IdentityCase{"title_quote_secure_utf8", kUtf8, "alice", kQuoteOnly,
                     Options({"PrintTypeTicketKey=2", "PrintTypeUserNameTicketKey=bob", "DocumentNameTypeTicketKey=1"}),
                     "identity_title_injection_utf8_secure.txt"},
        IdentityCase{"login_name_legacy", kLegacy, kInjection, "Report", "", "identity_user_injection_legacy.txt"},
        IdentityCase{"login_name_utf8", kUtf8, kInjection, "Report", "", "identity_user_injection_utf8.txt"},
        IdentityCase{"entered_user_id", kLegacy, "alice", "Report", InputAuthOptions(ByteList(kInjection)),
                     "identity_input_user_fallback.txt"},
        IdentityCase{"entered_user_id_empty", kLegacy, "alice", "Report", InputAuthOptions("''"),
                     "identity_input_user_fallback.txt"},
        IdentityCase{"print_type_user_name", kUtf8, "alice", "Report",
                     Options({"PrintTypeTicketKey=2", "PrintTypeUserNameTicketKey=" + ByteList(kInjection),
                              "DocumentNameTypeTicketKey=1"}),
                     "printtype_jobname_only.txt"},
        IdentityCase{"mailbox_number", kUtf8, "alice", "Report",
                     Options({"PrintTypeTicketKey=5", "PrintTypeMBNTicketKey=" + ByteList("1\"\r\n@PJL"),
                              "DocumentNameTypeTicketKey=1"}),
                     "printtype_mailbox_nonumber.txt"},
        IdentityCase{"mailbox_number_not_digits", kUtf8, "alice", "Report",
                     Options({"PrintTypeTicketKey=5", "PrintTypeMBNTicketKey=1;X", "DocumentNameTypeTicketKey=1"}),
                     "printtype_mailbox_nonumber.txt"},
        // Line separators beyond ASCII: U+2028 and U+2029 in UTF-8 mode, the
        // C1 controls (here U+0085, Latin-1 0x85) in legacy mode.
        IdentityCase{"login_name_utf8_line_separator", kUtf8, "ali\xe2\x80\xa8" "ce", "Report", "",
                     "identity_user_injection_utf8.txt"},
        IdentityCase{"title_utf8_paragraph_separator", kUtf8, "alice", "Report\xe2\x80\xa9@PJL SET HOLD=STORE",
                     Options({"PrintTypeTicketKey=2", "PrintTypeUserNameTicketKey=bob", "DocumentNameTypeTicketKey=1"}),
                     "identity_title_injection_utf8_secure.txt"},
        IdentityCase{"title_legacy_next_line", kLegacy, "alice", "Report\xc2\x85@PJL SET HOLD=STORE", "",
                     "identity_title_injection_legacy.txt"},
        IdentityCase{"print_type_user_name_line_separator", kUtf8, "alice", "Report",
                     Options({"PrintTypeTicketKey=2",
                              "PrintTypeUserNameTicketKey=" + ByteList("bob\xe2\x80\xa8@PJL SET HOLD=STORE"),
                              "DocumentNameTypeTicketKey=1"}),
                     "printtype_jobname_only.txt"}),
    CaseName);

// The host name goes into the CNAM line as the system (or KQ_HOSTNAME) gives
// it. A printer reading UTF-8 takes only well-formed UTF-8: a raw 0x85 byte,
// which a Latin-1 reader takes as a line end, makes the name unusable.
struct HostNameCase {
  // The test name, used by the name lambda at the instantiation below.
  const char* name;
  // The fixture file name, resolved through IdentityPpd.
  const char* ppd;
  // The exact bytes placed in KQ_HOSTNAME for the run.
  std::string host;
  // The whole expected CNAM line, including its trailing newline, since the slice below keeps the
  // newline.
  std::string cnamLine;
};
KQ_CASE_PRINTS_AS_NAME(HostNameCase)

class IdentityHostName : public ::testing::TestWithParam<HostNameCase> {};

TEST_P(IdentityHostName, IsSentOnlyWhenThePrinterReadsItAsOneValue) {
  const HostNameCase& hc = GetParam();
  StreamCase c;
  c.ppd = IdentityPpd(hc.ppd);
  c.document = kIdentityDoc;
  // KQ_HOSTNAME stands in for the system host name, so each case controls the bytes exactly.
  c.env["KQ_HOSTNAME"] = hc.host;
  const StreamRun run = RunFilter(c);
  EXPECT_EQ(run.status, 0) << run.err;
  // Finds the first CNAM attribute. The ASSERT stops the test when it is absent, so substr never
  // runs with npos.
  const size_t at = run.out.find("@PJL SET JOBATTR=\"@CNAM=");
  ASSERT_NE(at, std::string::npos) << Printable(run.out);
  // The slice runs from the prefix up to and including the first newline after it. With at = 100
  // and the newline at 140, the length is 140 + 1 - 100 = 41. Printable is applied to both sides
  // so that control and high bytes stay readable in a failure message.
  EXPECT_EQ(Printable(run.out.substr(at, run.out.find('\n', at) + 1 - at)), Printable(hc.cnamLine));
  // The hostile host names carry "INJ", so finding it anywhere in the stream, even outside the
  // CNAM line, means a second command got through.
  EXPECT_EQ(run.out.find("INJ"), std::string::npos) << Printable(run.out);
}

// Legacy mode keeps 0xF6 as a Latin-1 letter but still falls back on 0x85. UTF-8 mode falls back
// on every ill-formed sequence, including a lead byte cut off at the end of the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityHostName,
    ::testing::Values(
        HostNameCase{"utf8_raw_next_line_byte", kUtf8, "a\x85@PJL SET INJ=1", "@PJL SET JOBATTR=\"@CNAM=UnknownHost\"\n"},
        HostNameCase{"utf8_latin1_letter", kUtf8, "h\xf6st", "@PJL SET JOBATTR=\"@CNAM=UnknownHost\"\n"},
        HostNameCase{"utf8_cut_sequence", kUtf8, "host\xc3", "@PJL SET JOBATTR=\"@CNAM=UnknownHost\"\n"},
        HostNameCase{"utf8_well_formed", kUtf8, "h\xc3\xb6st", "@PJL SET JOBATTR=\"@CNAM=h\xc3\xb6st\"\n"},
        HostNameCase{"legacy_raw_next_line_byte", kLegacy, "a\x85@PJL SET INJ=1",
                     "@PJL SET JOBATTR=\"@CNAM=UnknownHost\"\n"},
        HostNameCase{"legacy_latin1_letter", kLegacy, "h\xf6st", "@PJL SET JOBATTR=\"@CNAM=h\xf6st\"\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kq::test
