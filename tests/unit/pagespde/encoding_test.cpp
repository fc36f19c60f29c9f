// The two encodings of the special pages in the print settings: the records
// the panel rebuilds its list from, and the per-kind item values, choice
// lists and flags beside them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/ppd/ppd_file.h"
#include "common/text/bytelist.h"
#include "filter/features/covers_inserts_values.h"
#include "pde/platform/print_session.h"
#include "pde/platform/print_settings.h"
#include "pde/plugins/pagespde/model/media_keywords.h"
#include "pde/plugins/pagespde/model/paper_choices.h"
#include "pde/plugins/pagespde/model/record_codec.h"
#include "common/ticket/ticket_keys.h"
#include "pde/plugins/pagespde/model/ticket_writer.h"
#include "tests/support/case_name.h"

namespace kq::pde::pagespde {
namespace {

using K = SpecialPageKind;

// --- Records -------------------------------------------------------------

struct RecordCase {
  const char* name;
  // The test checks both directions, so a field the text does not carry must already hold what
  // decoding gives it.
  SpecialPageRecord record;
  const char* text;
};
KQ_CASE_PRINTS_AS_NAME(RecordCase)

class RecordText : public ::testing::TestWithParam<RecordCase> {};

// Encoding must give the exact text, and decoding that text must give back an equal record.
TEST_P(RecordText, EncodesAndDecodesInTheKindsFieldOrder) {
  const RecordCase& c = GetParam();
  EXPECT_EQ(EncodeRecord(c.record), c.text);
  EXPECT_EQ(DecodeRecord(c.text), c.record);
}

INSTANTIATE_TEST_SUITE_P(
    Model, RecordText,
    ::testing::Values(
        RecordCase{"front_cover",
                   {.type = K::Cover, .printingoptions = 1, .pagesize = 2, .pagecolor = 0, .pagetype = 0},
                   "0,0,1,2,0,0,false,1,210.0,297.0,1"},
        RecordCase{"back_cover_from_interposer",
                   {.type = K::Cover, .page = 1, .lastPage = 1, .coversoption = 4, .interposer = true},
                   "0,1,0,-1,-1,-1,true,4,210.0,297.0,1"},
        RecordCase{"inserted_sheets",
                   {.type = K::Insert, .page = 12, .lastPage = 12, .insertquantity = 3, .pagesize = 2,
                    .pagecolor = 5, .pagetype = 4},
                   "1,12,0,3,2,5,4,false,210.0,297.0,1"},
        RecordCase{"sheet_before_page_one",
                   {.type = K::Insert, .insertoption = kInsertBeforeFirstPage, .insertquantity = 9999},
                   "1,0,1,9999,-1,-1,-1,false,210.0,297.0,1"},
        // The page type comes before the page colour in an exception.
        RecordCase{"exception_range_on_custom_size",
                   {.type = K::Exception, .page = 10, .lastPage = 12, .twoSidePrint = 2, .pagesize = 33,
                    .pagecolor = 1, .pagetype = 4, .width = "100.5", .length = "148", .longmeasure = kUnitInches},
                   "2,10-12,33,4,1,false,2,100.5,148,0"},
        RecordCase{"exception_single_page",
                   {.type = K::Exception, .page = 65000, .lastPage = 65000, .twoSidePrint = 0},
                   "2,65000,-1,-1,-1,false,0,210.0,297.0,1"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A line feed may stand wherever a comma does, so the split text decodes to the same record.
TEST(RecordText, LineFeedsSeparateFieldsToo) {
  EXPECT_EQ(DecodeRecord("0,0,1,2\n0,0,false,1,210.0,297.0,1"), DecodeRecord("0,0,1,2,0,0,false,1,210.0,297.0,1"));
}

// Restored records not in the form the panel writes are skipped.
class RefusedRecord : public ::testing::TestWithParam<const char*> {};

// Any refusal gives nullopt, never a partly filled record. Together with the accepted cases, these
// bound a page at 65000 and a quantity to 1 through 9999. Extents may have at most one decimal,
// and an exception's pages start at 1, ascend and have no blanks.
TEST_P(RefusedRecord, IsNotDecoded) { EXPECT_EQ(DecodeRecord(GetParam()), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Model, RefusedRecord,
                         ::testing::Values("3,0,1,2,0,0,false,1,210.0,297.0,1",      // type
                                           "",                                      // nothing
                                           "0,0,1,2,0,0,false,1,210.0,297.0",       // a field short
                                           "0,0,1,2,0,0,false,1,210.0,297.0,1,1",   // a field over
                                           "0,2,1,2,0,0,false,1,210.0,297.0,1",     // cover side
                                           "0,0,4,2,0,0,false,1,210.0,297.0,1",     // printing option
                                           "0,0,1,-2,0,0,false,1,210.0,297.0,1",    // position
                                           "0,0,1,2,0,0,yes,1,210.0,297.0,1",       // interposer
                                           "0,0,1,2,0,0,false,1,21O.0,297.0,1",     // width
                                           "0,0,1,2,0,0,false,1,210.05,297.0,1",    // two decimals
                                           "0,0,1,2,0,0,false,1,210.0,\"297\",1",   // length
                                           "1,65001,0,3,2,5,4,false,210.0,297.0,1",  // page
                                           "1,5,0,0,2,5,4,false,210.0,297.0,1",      // quantity
                                           "1,5,0,10000,2,5,4,false,210.0,297.0,1",  // quantity
                                           "2,0,-1,-1,-1,false,1,210.0,297.0,1",     // page 0
                                           "2,12-10,-1,-1,-1,false,1,210.0,297.0,1",  // descending
                                           "2,1-2-3,-1,-1,-1,false,1,210.0,297.0,1",  // two hyphens
                                           "2,5 ,-1,-1,-1,false,1,210.0,297.0,1"));   // blank

// Records are written in list order, so key 1 is the insert, with its unset size, colour and type
// written as -1.
TEST(Records, RestoringRebuildsTheSameList) {
  SpecialPageList list;
  list.addItemByType(K::Cover, {{.type = K::Cover, .printingoptions = 3, .pagesize = 1, .selected = true}});
  list.addItemByType(K::Insert, {{.type = K::Insert, .page = 4, .lastPage = 4, .insertquantity = 2}});
  list.addItemByType(K::Exception,
                     {{.type = K::Exception, .page = 7, .lastPage = 9, .interposer = true, .width = "99.9"}});
  HeadlessPrintSettings settings;
  ASSERT_EQ(WriteRecords(list, &settings, false), 0);
  EXPECT_EQ(settings.GetValue(keys::kXPIFCommandTicketCount), "3");
  EXPECT_EQ(settings.GetValue(std::string(keys::kXPIFCommandTicket_) + "1"), "1,4,0,2,-1,-1,-1,false,210.0,297.0,1");

  std::vector<SpecialPageRecord> expected = list.records();
  expected[0].selected = false;  // selection marks are not written
  // Comparing the whole vector checks the order and every field, including the exception's
  // interposer and its width "99.9".
  EXPECT_EQ(ReadRecords(settings).records(), expected);
}

// The count says 5. Record 0 is kept, record 1 has type 7 and is skipped, and record 2 is kept.
// Record 3 is missing, so reading stops and record 4 is never reached.
TEST(Records, ReadingSkipsForeignRecordsAndStopsAtAMissingOne) {
  HeadlessPrintSettings settings;
  const std::string key = keys::kXPIFCommandTicket_;
  settings.SetValue(keys::kXPIFCommandTicketCount, "5", false);
  settings.SetValue(key + "0", "0,0,1,2,0,0,false,1,210.0,297.0,1", false);
  settings.SetValue(key + "1", "7,0,1,2,0,0,false,1,210.0,297.0,1", false);
  settings.SetValue(key + "2", "2,3,-1,-1,-1,false,1,210.0,297.0,1", false);
  settings.SetValue(key + "4", "2,4,-1,-1,-1,false,1,210.0,297.0,1", false);
  const SpecialPageList list = ReadRecords(settings);
  ASSERT_EQ(list.allItemCount(), 2u);
  EXPECT_EQ(list.records()[1].page, 3);

  // With no count, or a count that is not a number, nothing is read, even though record 0 is
  // valid.
  HeadlessPrintSettings none;
  EXPECT_EQ(ReadRecords(none).allItemCount(), 0u);
  none.SetValue(keys::kXPIFCommandTicketCount, "two", false);
  none.SetValue(key + "0", "0,0,1,2,0,0,false,1,210.0,297.0,1", false);
  EXPECT_EQ(ReadRecords(none).allItemCount(), 0u);
}

// --- Item values ----------------------------------------------------------

// Paper of a small PPD: "Custom" at position 2, a size and a colour outside
// the tables, and the dialog's A4 sheet.
PaperChoices Paper() {
  // A4 and A5 have table sizes, Custom takes the record's width and length, and Odd has neither.
  // Mauve has no colour keyword.
  PaperChoices p;
  p.pageSizes = {"A4", "A5", "Custom", "Odd"};
  p.mediaColors = {"White", "Mauve", "Clear"};
  p.mediaTypes = {"Stationary", "TabbedPaper1"};
  // These give the 21060 and 29790 that a size position past the end of the list falls back to.
  p.jobPaperWidth = JobPaperExtent(595);
  p.jobPaperLength = JobPaperExtent(842);
  return p;
}

// The decoded text of a setting; none when absent.
std::optional<std::string> Decoded(const PrintSettings& settings, const std::string& key) {
  // An absent key stays nullopt instead of decoding to an empty string.
  std::optional<std::string> value = settings.GetValue(key);
  if (!value) return value;
  // A NUL is added so numstrtochar can decode the buffer in place, and the result is read up to
  // its first NUL.
  value->push_back('\0');
  kq::text::numstrtochar(value->data(), value->size());
  return std::string(value->c_str());
}

struct ItemCase {
  const char* name;
  SpecialPageRecord record;
  const char* value;  // decoded
};
KQ_CASE_PRINTS_AS_NAME(ItemCase)

class ItemValue : public ::testing::TestWithParam<ItemCase> {};

// The stored value must be the escaped form of the expected text, and decoding it must give that
// text back. Only the record's own kind may have a count of "1"; the other two counts stay empty.
TEST_P(ItemValue, IsWrittenInByteCodeFormUnderItsKind) {
  const ItemCase& c = GetParam();
  const char* counts[] = {keys::kXPIFCoverCountTicket, keys::kXPIFInsertionCountTicket, keys::kXPIFExceptionCountTicket};
  const char* values[] = {keys::kXPIFCoverValueTicket_, keys::kXPIFInsertionValueTicket_, keys::kXPIFExceptionValueTicket_};
  // Cover, Insert and Exception convert to 0, 1 and 2, the same numbers the record text starts
  // with.
  const size_t kind = static_cast<size_t>(c.record.type);
  HeadlessPrintSettings settings;
  ASSERT_EQ(SetValueToTicket(SpecialPageList({c.record}), Paper(), false, &settings, false), 0);
  const std::string key = std::string(values[kind]) + "0";
  EXPECT_EQ(settings.GetValue(key), kq::text::EscapeText(c.value));
  EXPECT_EQ(Decoded(settings, key), c.value);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(settings.GetValue(counts[k]), k == kind ? "1" : "") << counts[k];
}

INSTANTIATE_TEST_SUITE_P(
    Model, ItemValue,
    ::testing::Values(
        ItemCase{"front_cover_from_interposer",
                 {.type = K::Cover, .printingoptions = 3, .pagesize = 0, .interposer = true},
                 "0,0,print-both,interposer"},
        ItemCase{"back_cover_on_a4",
                 {.type = K::Cover, .page = 1, .printingoptions = 1, .pagesize = 0, .pagecolor = 0, .pagetype = 0},
                 "1,1,print-front,NORMAL,white,21000,29700"},
        ItemCase{"sheets_on_unlisted_colour",
                 {.type = K::Insert, .page = 5, .insertquantity = 2, .pagesize = 1, .pagecolor = 1, .pagetype = 1},
                 "1,5,2,,14800,21000,TABTHICK1"},
        ItemCase{"sheet_before_page_one_from_interposer",
                 {.type = K::Insert, .insertoption = kInsertBeforeFirstPage, .interposer = true},
                 "0,0,1,interposer"},
        ItemCase{"exception_on_custom_size",
                 {.type = K::Exception, .page = 10, .lastPage = 12, .twoSidePrint = 2, .pagesize = 2,
                  .pagecolor = 2, .pagetype = 0},
                 "1,1,1,10,12,two-sided-long-edge,NORMAL,no-color,21000,29700"},
        ItemCase{"exception_custom_size_with_decimal",
                 {.type = K::Exception, .page = 3, .lastPage = 3, .pagesize = 2, .width = "100.5", .length = "148"},
                 "1,1,1,3,3,one-sided,,,10050,14800"},
        ItemCase{"exception_no_change_everywhere",
                 {.type = K::Exception, .page = 3, .lastPage = 3, .twoSidePrint = 0},
                 "1,1,1,3,3,print-both,,,,"},
        ItemCase{"exception_size_outside_the_table",
                 {.type = K::Exception, .page = 3, .lastPage = 3, .pagesize = 3}, "1,1,1,3,3,one-sided,,,,"},
        // A position beyond the PPD's sizes takes the dialog's paper.
        ItemCase{"exception_size_beyond_the_choices",
                 {.type = K::Exception, .page = 4, .lastPage = 4, .pagesize = 4, .pagecolor = 0, .pagetype = 0},
                 "1,1,1,4,4,one-sided,NORMAL,white,21060,29790"},
        ItemCase{"exception_from_interposer",
                 {.type = K::Exception, .page = 7, .lastPage = 9, .twoSidePrint = 3, .interposer = true},
                 "0,1,1,7,9,two-sided-short-edge,interposer"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A cover on A4, White, Stationary; an insert on A5, Mauve, TabbedPaper1; an interposer insert;
// and an exception changing nothing. That makes four records, two of them inserts.
SpecialPageList MixedList() {
  SpecialPageList list;
  list.addItemByType(K::Cover, {{.type = K::Cover, .pagesize = 0, .pagecolor = 0, .pagetype = 0}});
  list.addItemByType(K::Insert, {{.type = K::Insert, .page = 2, .pagesize = 1, .pagecolor = 1, .pagetype = 1},
                                 {.type = K::Insert, .page = 3, .interposer = true}});
  list.addItemByType(K::Exception, {{.type = K::Exception, .page = 5, .lastPage = 5}});
  return list;
}

// Each array joins the names of the non-interposer items with commas in list order, so an empty
// last name leaves a trailing comma. The A5 size, the tabbed type and the interposer insert each
// set their flag to "1".
TEST(ItemValues, ListsAndFlagsNameWhatTheTrayItemsUse) {
  HeadlessPrintSettings settings;
  ASSERT_EQ(SetValueToTicket(MixedList(), Paper(), false, &settings, false), 0);
  EXPECT_EQ(settings.GetValue(keys::kSpecialPageRecordCountTicket), "4");
  EXPECT_EQ(settings.GetValue(keys::kXPIFInsertionCountTicket), "2");
  // The exception's "no change" size gives an empty name; the interposer
  // sheet names none.
  EXPECT_EQ(settings.GetValue(keys::kpageSizeArrayTicket), "A4,A5,");
  // The exception's unset type and colour leave the same trailing comma as its size.
  EXPECT_EQ(settings.GetValue(keys::kmediaTypeArrayTicket), "Stationary,TabbedPaper1,");
  EXPECT_EQ(settings.GetValue(keys::kmediaColorArrayTicket), "White,Mauve,");
  EXPECT_EQ(settings.GetValue(keys::kwhetherMediaTypeTabTicket), "1");
  EXPECT_EQ(settings.GetValue(keys::kwhetherMediaSizeA5Ticket), "1");
  EXPECT_EQ(settings.GetValue(keys::kwhetherInterposerTicket), "1");
}

// Each write says what the list holds now: a flag set by an earlier write
// does not stay.
TEST(ItemValues, FlagsFollowTheListAtEachWrite) {
  HeadlessPrintSettings settings;
  SpecialPageList list = MixedList();
  ASSERT_EQ(SetValueToTicket(list, Paper(), false, &settings, false), 0);
  // Once the inserts are gone, a second write must lower all three flags to "0".
  list.deleteAllItemByType(K::Insert);
  ASSERT_EQ(SetValueToTicket(list, Paper(), false, &settings, false), 0);
  EXPECT_EQ(settings.GetValue(keys::kwhetherMediaTypeTabTicket), "0");
  EXPECT_EQ(settings.GetValue(keys::kwhetherMediaSizeA5Ticket), "0");
  EXPECT_EQ(settings.GetValue(keys::kwhetherInterposerTicket), "0");
  // The insertion count is kept as an empty value rather than removed, since an absent key would
  // not compare equal to "".
  EXPECT_EQ(settings.GetValue(keys::kXPIFInsertionCountTicket), "");
  EXPECT_EQ(settings.GetValue(keys::kpageSizeArrayTicket), "A4,");
}

// A mailbox job keeps its records but sends no special pages, also when an
// earlier write left counts in the settings.
TEST(ItemValues, MailboxJobWritesRecordsButNoItems) {
  HeadlessPrintSettings settings;
  const SpecialPageList list = MixedList();
  ASSERT_EQ(SetValueToTicket(list, Paper(), false, &settings, false), 0);
  // The mailbox write still stores all four records, but it empties the counts and arrays the
  // first write left and lowers the flags.
  ASSERT_EQ(SetValueToTicket(list, Paper(), true, &settings, false), 0);
  EXPECT_EQ(settings.GetValue(keys::kXPIFCommandTicketCount), "4");
  for (const char* key : {keys::kXPIFCoverCountTicket, keys::kXPIFInsertionCountTicket, keys::kXPIFExceptionCountTicket, keys::kpageSizeArrayTicket,
                          keys::kmediaTypeArrayTicket, keys::kmediaColorArrayTicket}) {
    EXPECT_EQ(settings.GetValue(key), "") << key;
  }
  EXPECT_EQ(settings.GetValue(keys::kwhetherMediaTypeTabTicket), "0");
  EXPECT_EQ(settings.GetValue(keys::kwhetherInterposerTicket), "0");

  // On settings never written, a mailbox write creates neither the record count nor any item
  // value, so those keys stay absent rather than empty.
  HeadlessPrintSettings fresh;
  ASSERT_EQ(SetValueToTicket(list, Paper(), true, &fresh, false), 0);
  EXPECT_EQ(fresh.GetValue(keys::kSpecialPageRecordCountTicket), std::nullopt);
  EXPECT_EQ(fresh.GetValue(std::string(keys::kXPIFCoverValueTicket_) + "0"), std::nullopt);
}

// A null settings pointer makes the write return nonzero.
TEST(ItemValues, MissingSettingsFail) {
  EXPECT_NE(SetValueToTicket(MixedList(), Paper(), false, nullptr, false), 0);
}

// --- Paper facts and keyword tables -----------------------------------------

TEST(PaperFacts, ReadFromThePpdAndThePageFormat) {
  // The fixture gives 34 sizes with A4 at 2 and Custom last, plus colours and types in PPD order.
  // The dialog paper comes from a page format built from the same PPD.
  PpdFile file(KQ_FIXTURES_DIR "/ppd/special_pages.ppd");
  ppd_file_t* ppd = file.Get();
  ASSERT_NE(ppd, nullptr) << file.problem();
  const HeadlessPageFormat format = HeadlessPageFormat::FromPpd(ppd);
  const PaperChoices paper = ReadPaperChoices(ppd, &format);
  ASSERT_EQ(paper.pageSizes.size(), 34u);
  EXPECT_EQ(paper.pageSizes[2], "A4");
  EXPECT_EQ(paper.pageSizes[33], "Custom");
  EXPECT_EQ(paper.mediaColors, (std::vector<std::string>{"White", "Yellow", "Clear", "Mauve"}));
  EXPECT_EQ(paper.mediaTypes, (std::vector<std::string>{"Stationary", "ThickPaper", "TabbedPaper1", "Vellum"}));
  EXPECT_EQ(paper.jobPaperWidth, 21060);
  EXPECT_EQ(paper.jobPaperLength, 29790);

  // A null PPD and page format give empty lists rather than a failure.
  const PaperChoices none = ReadPaperChoices(nullptr, nullptr);
  EXPECT_TRUE(none.pageSizes.empty() && none.mediaColors.empty() && none.mediaTypes.empty());
}

// 612 gives 21600, and zero or negative inputs give 0. 1e300 gives the same as 1e6, so oversized
// inputs are held at a ceiling.
TEST(PaperFacts, DialogPaperExtent) {
  EXPECT_EQ(JobPaperExtent(612), 240 * 90);
  EXPECT_EQ(JobPaperExtent(0), 0);
  EXPECT_EQ(JobPaperExtent(-5), 0);
  EXPECT_EQ(JobPaperExtent(1e300), JobPaperExtent(1e6));
}

// Lookups need the exact, case-sensitive choice name. Custom has no table size, which is why
// custom cases use the record's own extents.
TEST(Keywords, LookupsMatchChoiceNamesExactly) {
  EXPECT_EQ(MediaTypeKeyword("Stationary"), "NORMAL");
  EXPECT_EQ(MediaTypeKeyword("PrePrintedPlainPaperS1"), "PREPRINTEDS1");
  EXPECT_EQ(MediaTypeKeyword("CustomSizedPaper5"), "USER5");
  EXPECT_EQ(MediaTypeKeyword("stationary"), std::nullopt);
  EXPECT_EQ(MediaColorKeyword("Clear"), "no-color");
  EXPECT_EQ(MediaColorKeyword("white"), std::nullopt);
  const std::optional<MediaSize> yh = MediaSizeOf("YH16-KAI-GCO");
  ASSERT_TRUE(yh);
  EXPECT_EQ(yh->width, 19500);
  EXPECT_EQ(yh->height, 27000);
  EXPECT_EQ(MediaSizeOf("DoublePostcardRotated")->height, 20000);
  EXPECT_EQ(MediaSizeOf("Custom"), std::nullopt);
}

// Every colour the panel can name is one the filter sends to the printer.
TEST(Keywords, EveryColourKeywordIsOneTheFilterMaps) {
  // A choice without a keyword ends the test at the ASSERT; otherwise its keyword must be accepted
  // by getSpecialPageXPJLValue under MediaColorXPJLComm.
  for (const char* choice : {"White", "Blue", "Buff", "Goldenrod", "Gray", "Green", "Ivory", "Orange", "Pink", "Red",
                             "Yellow", "Clear", "Custom1", "Custom2", "Custom3", "Custom4", "Custom5", "Other"}) {
    const std::optional<std::string_view> keyword = MediaColorKeyword(choice);
    ASSERT_TRUE(keyword) << choice;
    EXPECT_TRUE(getSpecialPageXPJLValue(MediaColorXPJLComm, keyword)) << *keyword;
  }
}

}  // namespace
}  // namespace kq::pde::pagespde
