// Special pages job attributes in whole printer streams: covers, inserted
// sheets and exception ranges with their media, as the special pages panel
// writes them (item values in byte-list form).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/streams/bindery_stream_helpers.h"

namespace kq::test {
namespace {

std::string Count(const char* kind, const std::string& count) { return Setting(std::string(kind) + "CountTicket", count); }
std::string Cover(int k, std::string_view value) {
  return Setting("XPIFCoverValueTicket_" + std::to_string(k), ByteList(value));
}
std::string Insertion(int k, std::string_view value) {
  return Setting("XPIFInsertionValueTicket_" + std::to_string(k), ByteList(value));
}
std::string Exception(int k, std::string_view value) {
  return Setting("XPIFExceptionValueTicket_" + std::to_string(k), ByteList(value));
}
// A panel record, written as plain text.
std::string Record(int n, std::string_view value) {
  return Setting("XPIFCommandTicket_" + std::to_string(n), value);
}

// Records of each kind, page-size field 2 (a standard size) or 6 (the
// position of the bindery PPD's "Custom" choice: a custom size).
const char* const kFrontRecord = "0,0,1,2,0,0,false,1,210.0,297.0,1";
const char* const kBackRecord = "0,1,1,2,0,0,false,4,210.0,297.0,1";
const char* const kBackCustomRecord = "0,1,1,6,0,0,false,4,210.0,297.0,1";
const char* const kInsertRecord = "1,0,1,1,2,2,0,false,210.0,297.0,1";
const char* const kInsertInterposerRecord = "1,12,0,3,2,-1,-1,true,210.0,297.0,1";
const char* const kExceptionCustomRecord = "2,10-12,6,1,1,false,2,210.0,297.0,1";
const char* const kExceptionRecord = "2,20,2,1,1,true,1,210.0,297.0,1";

class SpecialPagesStreams : public ::testing::TestWithParam<BinderyCase> {};

TEST_P(SpecialPagesStreams, WritesTheSpecialPageAttributes) { ExpectBinderyStream(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Covers, SpecialPagesStreams,
    ::testing::Values(
        BinderyCase{"front_cover_on_tray_paper",
                    JoinOptions({Count("XPIFCover", "1"), Cover(0, "0,1,print-front,NORMAL,white,21000,29700"),
                                 Record(0, kFrontRecord)}),
                    "covers_inserts_front_cover.txt"},
        BinderyCase{"front_and_back_covers",
                    JoinOptions({Count("XPIFCover", "2"), Cover(0, "0,1,print-both,THICK,blue,21000,29700"),
                                 Cover(1, "1,0,print-none,interposer"), Record(0, kFrontRecord),
                                 Record(1, kBackRecord)}),
                    "covers_inserts_front_and_back_covers.txt"},
        BinderyCase{"back_cover_from_interposer_only",
                    JoinOptions({Count("XPIFCover", "1"), Cover(0, "1,0,print-back,interposer"),
                                 Record(0, kBackRecord)}),
                    "covers_inserts_back_cover_interposer.txt"},
        // The back cover has no record of its own and keeps the page-size
        // field the front cover took.
        BinderyCase{"second_cover_without_record",
                    JoinOptions({Count("XPIFCover", "2"), Cover(0, "0,1,print-front,NORMAL,white,21000,29700"),
                                 Cover(1, "1,1,print-back,NORMAL,white,21000,29700"),
                                 Record(0, kBackCustomRecord)}),
                    "covers_inserts_cover_without_record.txt"}),
    BinderyCaseName);

INSTANTIATE_TEST_SUITE_P(
    InsertsAndExceptions, SpecialPagesStreams,
    ::testing::Values(
        BinderyCase{"inserted_sheets",
                    JoinOptions({Count("XPIFInsertion", "2"), Insertion(0, "1,0,1,yellow,21000,29700,NORMAL"),
                                 Insertion(1, "0,12,3,interposer"), Record(0, kInsertRecord),
                                 Record(1, kInsertInterposerRecord)}),
                    "covers_inserts_inserted_sheets.txt"},
        BinderyCase{"exception_ranges",
                    JoinOptions({Count("XPIFException", "2"),
                                 Exception(0, "1,1,1,10,12,two-sided-long-edge,THICK,no-color,21000,29700"),
                                 Exception(1, "0,1,1,20,20,one-sided,interposer"), Record(0, kExceptionCustomRecord),
                                 Record(1, kExceptionRecord)}),
                    "covers_inserts_exception_ranges.txt"},
        // Unmapped colour and sides leave their lines out.
        BinderyCase{"unmapped_keywords",
                    JoinOptions({Count("XPIFException", "1"),
                                 Exception(0, "1,1,1,3,4,print-both,THICK,mauve,21000,29700"),
                                 Record(0, kExceptionRecord)}),
                    "covers_inserts_unmapped_keywords.txt"},
        // Records in list order: front cover, inserted sheet, exception, back
        // cover. Each item takes the record of its own kind; covers come
        // first, then inserted sheets, then exceptions.
        BinderyCase{"whole_job",
                    JoinOptions({Count("XPIFCover", "2"), Count("XPIFInsertion", "1"), Count("XPIFException", "1"),
                                 Record(0, kFrontRecord), Record(1, kInsertInterposerRecord),
                                 Record(2, kExceptionCustomRecord), Record(3, kBackCustomRecord),
                                 Cover(0, "0,1,print-front,NORMAL,white,21000,29700"),
                                 Cover(1, "1,1,print-none,THICK,white,22300,29700"),
                                 Insertion(0, "0,12,3,interposer"),
                                 Exception(0, "1,1,1,10,12,two-sided-short-edge,NORMAL,pink,21000,29700")}),
                    "covers_inserts_whole_job.txt"}),
    BinderyCaseName);

// A 63-byte field is sent; a 64-byte one counts as absent.
const std::string kField63(63, '1');
const std::string kField64(64, '2');

INSTANTIATE_TEST_SUITE_P(
    HostileValues, SpecialPagesStreams,
    ::testing::Values(
        BinderyCase{"no_counts", JoinOptions({Cover(0, "0,0,print-front,interposer"), Record(0, kFrontRecord)}),
                    "bindery_plain.txt"},
        BinderyCase{"field_longer_than_63_bytes",
                    JoinOptions({Count("XPIFException", "1"),
                                 Exception(0, "1,1,1,5,5,one-sided,NORMAL,white," + kField63 + "," + kField64),
                                 Record(0, kExceptionRecord)}),
                    "covers_inserts_long_field.txt"},
        // A value that would start a new PJL command counts as absent; the
        // next one is still written.
        BinderyCase{"value_with_line_end",
                    JoinOptions({Count("XPIFInsertion", "2"), Insertion(0, "0,5\r\n@PJL SET HOLD=STORE,1,interposer"),
                                 Insertion(1, "0,12,3,interposer")}),
                    "covers_inserts_value_with_line_end.txt"},
        // Values too long to be read whole count as absent: one over 255
        // bytes, one whose byte-list form is over 1023 bytes; one of 255
        // bytes is read.
        BinderyCase{"values_too_long",
                    JoinOptions({Count("XPIFInsertion", "4"),
                                 Setting("XPIFInsertionValueTicket_0", "0,12,3," + std::string(249, 'x')),
                                 Insertion(1, "0,13,3," + std::string(250, 'x')), Insertion(2, "0,14,3,interposer"),
                                 Insertion(3, "0,15,3," + std::string(248, 'x'))}),
                    "covers_inserts_values_too_long.txt"},
        // A negative count is none; a huge count or one above the values
        // given writes the values there are.
        BinderyCase{"hostile_counts",
                    JoinOptions({Count("XPIFCover", "-5"), Count("XPIFInsertion", "2147483647"),
                                 Count("XPIFException", "3"), Cover(0, "0,0,print-front,interposer"),
                                 Insertion(0, "0,12,3,interposer"),
                                 Exception(0, "0,1,1,20,20,one-sided,interposer")}),
                    "covers_inserts_hostile_counts.txt"},
        // A cover count far above one: the NONE lines are not written.
        BinderyCase{"huge_cover_count",
                    JoinOptions({Count("XPIFCover", "2147483647"), Cover(0, "1,0,print-back,interposer")}),
                    "covers_inserts_huge_cover_count.txt"}),
    BinderyCaseName);

// Counts at the 32-bit limit with no values finish at once: the filter
// never looks up more items than the job options hold.
TEST(SpecialPagesStreams, HugeCountsFinishPromptly) {
  const auto start = std::chrono::steady_clock::now();
  const StreamRun run = RunBindery(JoinOptions(
      {Count("XPIFCover", "2147483647"), Count("XPIFInsertion", "2147483647"), Count("XPIFException", "2147483647")}));
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(run.out), Printable(Expected("bindery_plain.txt")));
  EXPECT_LT(seconds, 10.0);
}

}  // namespace
}  // namespace kq::test
