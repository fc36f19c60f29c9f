// Outside text that tries to end a quoted value and start a second command
// (title, login name, entered user ID, print-type user name, mailbox number)
// changes no line of the header beyond the usual fallbacks.
#include <gtest/gtest.h>

#include "tests/streams/identity_stream_helpers.h"

namespace kq::test {
namespace {

const char* const kLegacy = "identity_legacy.ppd";
const char* const kUtf8 = "identity_utf8.ppd";

const std::string kQuoteOnly = "Report\" @PJL SET HOLD=STORE";

std::string InputAuthOptions(const std::string& userID) {
  return Options({"JBAManageTypeListTicketKey=2", "JBAUserInputRadioBtnTicket=1", "JBAInputAuthRadioBtnTicketKey=1",
                  "JBAUserIDTextEditTicket=''", "JBAInputUserIDTextEditTicket=" + userID});
}

class IdentityInjection : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(IdentityInjection, FallsBackWithoutAnExtraCommand) { ExpectIdentityStream(GetParam()); }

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

}  // namespace
}  // namespace kq::test
