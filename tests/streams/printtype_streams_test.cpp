// Print type commands in whole printer streams: full and reduced tables.
#include <gtest/gtest.h>

#include "tests/streams/identity_stream_helpers.h"

namespace kq::test {
namespace {

// Fixture PPDs used by the cases below: kUtf8 and kLegacy feed the full table, while kReducedKqx
// and kReducedQzx feed the reduced one.
const char* const kLegacy = "identity_legacy.ppd";
const char* const kUtf8 = "identity_utf8.ppd";
const char* const kReducedKqx = "printtype_default04_kqx.ppd";
const char* const kReducedQzx = "printtype_default04_qzx.ppd";
// Although this PPD carries the reduced variant, it is listed in the full table. There a mailbox
// job expects its own mailbox output file, not the job-name-only stream that the reduced UTF-8
// PPDs give.
const char* const kReducedLegacy = "printtype_default04_legacy.ppd";

// Print type 2 is shared by every secure case in both tables and by legacy_product_type_2.
const std::string kSecure = "PrintTypeTicketKey=2";
// Most cases send this key alone, and normal_print adds DocumentNameTicketKey=Minutes to it. The
// delayed and legacy_with_reduced_variant cases send type 2 with that key instead.
const std::string kTitleName = "DocumentNameTypeTicketKey=1";

// Fixes the user to alice and the title to Report, so only the PPD, the options and the expected
// file vary between cases. legacy_product_type_2 builds its IdentityCase directly to use another
// title.
IdentityCase Utf8Case(const char* name, const char* ppd, std::string options, const char* expected) {
  return IdentityCase{name, ppd, "alice", "Report", std::move(options), expected};
}

// Holds no state: both instantiations share the one test body, and each case carries everything
// the check needs.
class PrintTypeStreams : public ::testing::TestWithParam<IdentityCase> {};

// The whole comparison is left to ExpectIdentityStream, which receives the full case: PPD, user,
// title, options and expected file name.
TEST_P(PrintTypeStreams, WritesTheHoldCommandsOfThePrintType) { ExpectIdentityStream(GetParam()); }

// secure_without_user_name expects printtype_jobname_only.txt, the same file the reduced table
// expects for mailbox and delayed jobs. type_absent_with_user_name sends a user name with no
// PrintTypeTicketKey at all.
INSTANTIATE_TEST_SUITE_P(
    FullTable, PrintTypeStreams,
    ::testing::Values(
        Utf8Case("secure_without_password", kUtf8,
                 Options({kSecure, "PrintTypeUserNameTicketKey=bob", kTitleName}),
                 "printtype_secure_nopassword.txt"),
        Utf8Case("secure_with_password", kUtf8,
                 Options({kSecure, "PrintTypeUserNameTicketKey=bob", "PrintTypePasswordTicketKey=" + kPlainPassword,
                          kTitleName}),
                 "printtype_secure_password.txt"),
        Utf8Case("secure_without_user_name", kUtf8,
                 Options({kSecure, "PrintTypePasswordTicketKey=" + kPlainPassword, kTitleName}),
                 "printtype_jobname_only.txt"),
        Utf8Case("sample", kUtf8, Options({"PrintTypeTicketKey=3", "PrintTypeUserNameTicketKey=bob", kTitleName}),
                 "printtype_sample.txt"),
        Utf8Case("delayed", kUtf8,
                 Options({"PrintTypeTicketKey=4", "DelayPrintTicketKey=2024:06:30:18:05",
                          "DocumentNameTypeTicketKey=2", "DocumentNameTicketKey=Minutes"}),
                 "printtype_delayed.txt"),
        Utf8Case("mailbox", kUtf8, Options({"PrintTypeTicketKey=5", "PrintTypeMBNTicketKey=12", kTitleName}),
                 "printtype_mailbox.txt"),
        Utf8Case("mailbox_with_password", kUtf8,
                 Options({"PrintTypeTicketKey=5", "PrintTypeMBNTicketKey=12",
                          "PrintTypeMBNPasswordTicketKey=" + kPlainPassword, kTitleName}),
                 "printtype_mailbox_password.txt"),
        Utf8Case("mailbox_without_number", kUtf8, Options({"PrintTypeTicketKey=5", kTitleName}),
                 "printtype_mailbox_nonumber.txt"),
        Utf8Case("normal_print", kUtf8,
                 Options({"PrintTypeTicketKey=1", "PrintTypeUserNameTicketKey=bob", kTitleName,
                          "DocumentNameTicketKey=Minutes"}),
                 "printtype_none_utf8.txt"),
        Utf8Case("type_absent_with_user_name", kUtf8, Options({"PrintTypeUserNameTicketKey=bob"}),
                 "printtype_username_only.txt"),
        Utf8Case("legacy_with_reduced_variant", kReducedLegacy,
                 Options({"PrintTypeTicketKey=5", "PrintTypeMBNTicketKey=12", "DocumentNameTypeTicketKey=2",
                          "DocumentNameTicketKey=Minutes"}),
                 "printtype_legacy_default04_mailbox.txt"),
        IdentityCase{"legacy_product_type_2", kLegacy, "alice", "Quarterly report 2024",
                     Options({kSecure, "PrintTypeUserNameTicketKey=bob", kTitleName,
                              "PrintTypeProductTypeTicketKey=2"}),
                     "printtype_product2_legacy.txt"}),
    CaseName);

// Either attribute name carrying "Default04" selects the reduced table in
// UTF-8 mode: no mailbox or delayed-print rows.
INSTANTIATE_TEST_SUITE_P(
    ReducedTable, PrintTypeStreams,
    ::testing::Values(
        Utf8Case("kqx_secure", kReducedKqx, Options({kSecure, "PrintTypeUserNameTicketKey=bob", kTitleName}),
                 "printtype_secure_nopassword.txt"),
        Utf8Case("qzx_secure", kReducedQzx, Options({kSecure, "PrintTypeUserNameTicketKey=bob", kTitleName}),
                 "printtype_secure_nopassword.txt"),
        Utf8Case("kqx_secure_with_password", kReducedKqx,
                 Options({kSecure, "PrintTypeUserNameTicketKey=bob", "PrintTypePasswordTicketKey=" + kPlainPassword,
                          kTitleName}),
                 "printtype_secure_password.txt"),
        Utf8Case("kqx_mailbox", kReducedKqx,
                 Options({"PrintTypeTicketKey=5", "PrintTypeMBNTicketKey=12",
                          "PrintTypeMBNPasswordTicketKey=" + kPlainPassword, kTitleName}),
                 "printtype_jobname_only.txt"),
        Utf8Case("qzx_mailbox", kReducedQzx,
                 Options({"PrintTypeTicketKey=5", "PrintTypeMBNTicketKey=12", kTitleName}),
                 "printtype_jobname_only.txt"),
        Utf8Case("qzx_delayed", kReducedQzx,
                 Options({"PrintTypeTicketKey=4", "DelayPrintTicketKey=2024:06:30:18:05", kTitleName}),
                 "printtype_jobname_only.txt")),
    CaseName);

}  // namespace
}  // namespace kq::test
