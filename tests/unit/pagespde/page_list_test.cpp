// Page lists typed in the inserted-sheets and exceptions editors: what they
// read as, their limits, and the message each failure shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pde/plugins/pagespde/model/page_list_parser.h"
#include "tests/support/case_name.h"

namespace kq::pde::pagespde {
namespace {

// The numbers a to b joined by ",".
std::string Numbers(int a, int b) {
  // Numbers builds the text typed into an editor for the limit cases. For example, Numbers(1, 3)
  // gives "1,2,3", because the comma goes only before entries after the first. When a > b it gives
  // an empty string.
  std::string out;
  for (int i = a; i <= b; ++i) out += (out.empty() ? "" : ",") + std::to_string(i);
  return out;
}

// Range gives the pages expected for the same span, so Numbers(a, b) paired with Range(a, b) is a
// typed list together with what it should read as.
std::vector<int> Range(int a, int b) {
  std::vector<int> out;
  for (int i = a; i <= b; ++i) out.push_back(i);
  return out;
}

// Each case is one typed list. editor picks which validator runs, and context only matters for the
// inserted-sheets one. Every failing case here expects an empty pages vector.
struct ListCase {
  const char* name;
  SpecialPageKind editor;
  std::string text;
  InsertListContext context;  // inserted sheets only
  const char* message;        // nullptr: accepted
  std::vector<int> pages;
};
KQ_CASE_PRINTS_AS_NAME(ListCase)

class PageList : public ::testing::TestWithParam<ListCase> {};

// The validator's error becomes a message key through PageListMessage, and the key depends on the
// editor as well as the error: an empty text expects "Warning44" from the sheets editor but
// "Warning46" from the exceptions editor.
TEST_P(PageList, ReadsPagesOrNamesTheMessage) {
  const ListCase& c = GetParam();
  const PageListResult r = c.editor == SpecialPageKind::Insert ? ValidateInsertPageList(c.text, c.context)
                                                               : ValidateExceptionPageList(c.text);
  const char* message = PageListMessage(c.editor, r.error);
  // EXPECT_STREQ treats two null pointers as equal, so an accepted list matches a nullptr
  // expectation.
  EXPECT_STREQ(message, c.message);
  // Pages are compared even when the list is rejected, so a rejected list must leave r.pages
  // empty.
  EXPECT_EQ(r.pages, c.pages);
}

constexpr auto kInsert = SpecialPageKind::Insert;
constexpr auto kException = SpecialPageKind::Exception;
// The default context has no sheets already in the editor, none being edited and no front cover.
const InsertListContext kNone{};
// Only the third field is set; the limit cases below use it to drop page 0 when there is a front
// cover.
const InsertListContext kFrontCover{0, false, true};

// Inserted sheets keep the typed order and repeats, a leading hyphen starts at page 1, and page 0
// is allowed unless a front cover drops it. When a descending range comes before a page that is
// too high, the descending range's message is the one shown.
INSTANTIATE_TEST_SUITE_P(
    InsertedSheets, PageList,
    ::testing::Values(
        ListCase{"blanks_and_stray_commas", kInsert, "3 5,7-9, ,", kNone, nullptr, {3, 5, 7, 8, 9}},
        ListCase{"blank_around_a_hyphen_is_dropped", kInsert, ",,1 - 3", kNone, nullptr, {1, 2, 3}},
        ListCase{"leading_hyphen_starts_at_page_one", kInsert, "-3", kNone, nullptr, {1, 2, 3}},
        ListCase{"pages_in_the_order_typed", kInsert, "5\t3,3", kNone, nullptr, {5, 3, 3}},
        ListCase{"page_zero_is_before_the_first_page", kInsert, "0-1", kNone, nullptr, {0, 1}},
        ListCase{"page_zero_is_dropped_with_a_front_cover", kInsert, "0", kFrontCover, nullptr, {}},
        ListCase{"only_blanks_and_commas_is_no_page", kInsert, " , ", kNone, nullptr, {}},
        ListCase{"highest_page", kInsert, "65000", kNone, nullptr, {65000}},
        ListCase{"empty", kInsert, "", kNone, "Warning44", {}},
        ListCase{"letters", kInsert, "abc", kNone, "Warning44", {}},
        ListCase{"other_character", kInsert, "3;5", kNone, "Warning44", {}},
        ListCase{"two_hyphens", kInsert, "1-2-3", kNone, "Warning44", {}},
        ListCase{"page_too_high", kInsert, "65001", kNone, "Warning44", {}},
        ListCase{"number_no_int_holds", kInsert, "99999999999999", kNone, "Warning44", {}},
        ListCase{"descending_range", kInsert, "9-5", kNone, "Warning49", {}},
        ListCase{"out_of_range_before_a_descending_one", kInsert, "9-5,70000", kNone, "Warning49", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// At most 250 sheets, those already in the editor included; the one being
// edited is replaced, and page 0 left out with a front cover does not count.
INSTANTIATE_TEST_SUITE_P(
    InsertedSheetLimit, PageList,
    ::testing::Values(ListCase{"reaches_250", kInsert, "1-2", {248, false, false}, nullptr, {1, 2}},
                      ListCase{"passes_250", kInsert, "1-2", {249, false, false}, "Warning47", {}},
                      ListCase{"edited_sheet_is_replaced", kInsert, "1-2", {249, true, false}, nullptr, {1, 2}},
                      ListCase{"dropped_page_zero_not_counted", kInsert, "0-1", {249, false, true}, nullptr, {1}},
                      ListCase{"open_range_is_too_many", kInsert, "1-", kNone, "Warning47", {}},
                      ListCase{"250_typed", kInsert, Numbers(1, 250), kNone, nullptr, Range(1, 250)},
                      ListCase{"251_typed", kInsert, Numbers(1, 251), kNone, "Warning47", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Unlike inserted sheets, exceptions are sorted without repeats and page 0 is refused. An open end
// runs to 65000. The count limit is reported ahead of a later bad entry: 250 pages followed by
// ",0" gives the too-many message.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, PageList,
    ::testing::Values(
        ListCase{"sorted_without_repeats", kException, "5,3 4-6", kNone, nullptr, {3, 4, 5, 6}},
        ListCase{"trailing_hyphen_runs_to_the_highest_page", kException, "60000-", kNone, nullptr,
                 Range(60000, 65000)},
        ListCase{"250_entries", kException, Numbers(1, 250), kNone, nullptr, Range(1, 250)},
        ListCase{"251_entries", kException, Numbers(1, 251), kNone, "Warning48", {}},
        ListCase{"too_many_before_a_bad_entry", kException, Numbers(1, 250) + ",0", kNone, "Warning48", {}},
        ListCase{"page_zero", kException, "0", kNone, "Warning46", {}},
        ListCase{"letters", kException, "abc", kNone, "Warning46", {}},
        ListCase{"empty", kException, "", kNone, "Warning46", {}},
        ListCase{"no_page", kException, " , ", kNone, "Warning46", {}},
        ListCase{"descending_range", kException, "12-10", kNone, "Warning50", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// arranged is the list rewritten as read: blanks and empty entries go, and ranges become "a-b"
// with no spaces. A list of only commas arranges to an empty string.
TEST(PageList, ArrangedTextIsTheListAsRead) {
  EXPECT_EQ(ValidateExceptionPageList(" 3 5,,7- 9 ,").arranged, "3,5,7-9");
  EXPECT_EQ(ValidateInsertPageList(",", {}).arranged, "");
}

}  // namespace
}  // namespace kq::pde::pagespde
