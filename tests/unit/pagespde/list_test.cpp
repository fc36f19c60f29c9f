// Order of the special pages list: covers at the ends, inserted sheets and
// exception ranges merged by page.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pde/plugins/pagespde/model/special_page_list.h"
#include "tests/support/case_name.h"

namespace kq::pde::pagespde {
namespace {

// Records written short: "F" front cover, "B" back cover, "I5" sheets after
// page 5, "I0" sheets before the first page, "E3" or "E3-7" an exception.
SpecialPageRecord Parse(const std::string& word) {
  SpecialPageRecord r;
  if (word == "F" || word == "B") {
    r.type = SpecialPageKind::Cover;
    r.page = word == "F" ? kFrontCover : kBackCover;
  } else if (word[0] == 'I') {
    r.type = SpecialPageKind::Insert;
    r.page = std::stoi(word.substr(1));
    r.insertoption = r.page == 0 ? kInsertBeforeFirstPage : kInsertAfterPages;
  } else {
    r.type = SpecialPageKind::Exception;
    const size_t hyphen = word.find('-');
    r.page = std::stoi(word.substr(1, hyphen));
    r.lastPage = hyphen == std::string::npos ? r.page : std::stoi(word.substr(hyphen + 1));
  }
  return r;
}

std::vector<SpecialPageRecord> Records(const std::string& words) {
  std::vector<SpecialPageRecord> out;
  std::istringstream in(words);
  for (std::string w; in >> w;) out.push_back(Parse(w));
  return out;
}

std::string Words(const std::vector<SpecialPageRecord>& records) {
  std::string out;
  for (const SpecialPageRecord& r : records) {
    if (!out.empty()) out += ' ';
    switch (r.type) {
      case SpecialPageKind::Cover: out += IsFrontCover(r) ? "F" : "B"; break;
      case SpecialPageKind::Insert: out += "I" + std::to_string(r.page); break;
      case SpecialPageKind::Exception: out += "E" + PageText(r); break;
    }
  }
  return out;
}

struct AddCase {
  const char* name;
  const char* list;
  SpecialPageKind kind;
  const char* batch;
  const char* expected;
};
KQ_CASE_PRINTS_AS_NAME(AddCase)

class ListOrder : public ::testing::TestWithParam<AddCase> {};

TEST_P(ListOrder, AddsInPageOrder) {
  const AddCase& c = GetParam();
  SpecialPageList list(Records(c.list));
  list.addItemByType(c.kind, Records(c.batch));
  EXPECT_EQ(Words(list.records()), c.expected);
}

constexpr auto kCover = SpecialPageKind::Cover;
constexpr auto kInsert = SpecialPageKind::Insert;
constexpr auto kException = SpecialPageKind::Exception;

INSTANTIATE_TEST_SUITE_P(
    Model, ListOrder,
    ::testing::Values(
        AddCase{"covers_go_to_the_ends", "I3 E5", kCover, "B F", "F I3 E5 B"},
        AddCase{"front_cover_removes_sheets_before_page_one", "I0 I3", kCover, "F", "F I3"},
        AddCase{"sheets_are_sorted_by_page", "", kInsert, "I5 I3", "I3 I5"},
        AddCase{"sheets_follow_a_lone_front_cover", "F", kInsert, "I3", "F I3"},
        // A sheet goes before the first exception that starts after its page;
        // one after the page an exception starts on goes behind it.
        AddCase{"sheets_merge_with_exceptions", "F E2 E10-12 B", kInsert, "I1 I5 I12 I20",
                "F I1 E2 I5 E10-12 I12 I20 B"},
        AddCase{"sheet_before_page_one_precedes_the_first_exception", "E1 B", kInsert, "I0", "I0 E1 B"},
        AddCase{"sheet_before_page_one_is_left_out_with_a_front_cover", "F", kInsert, "I0 I4", "F I4"},
        AddCase{"existing_sheets_are_passed_over", "I3 E5", kInsert, "I4", "I3 I4 E5"},
        // An exception goes before the first sheet after a page at or beyond
        // its first page.
        AddCase{"exceptions_merge_with_sheets", "F I5 B", kException, "E9 E3 E5-6", "F E3 E5-6 I5 E9 B"},
        AddCase{"exceptions_pass_sheets_before_page_one", "I0 I3", kException, "E1", "I0 E1 I3"},
        AddCase{"records_of_another_kind_are_ignored", "F", kException, "I3 E4 B", "F E4"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ListOrder, UpdateRequestReplacesOneKind) {
  SpecialPageList list(Records("F I3 E5 I7 B"));
  list.updateRequest(kInsert, Records("I9 I1"));
  EXPECT_EQ(Words(list.records()), "F I1 E5 I9 B");
  list.updateRequest(kCover, {});
  EXPECT_EQ(Words(list.records()), "I1 E5 I9");
}

TEST(ListOrder, ViewsByKind) {
  const SpecialPageList list(Records("F I3 E5 I7 B"));
  EXPECT_EQ(Words(list.getArrayByType(0)), "F B");
  EXPECT_EQ(Words(list.getArrayByType(1)), "I3 I7");
  EXPECT_EQ(Words(list.getArrayByType(2)), "E5");
  EXPECT_EQ(Words(list.getArrayByType(kAllKinds)), "F I3 E5 I7 B");
  EXPECT_TRUE(list.getArrayByType(4).empty());
  EXPECT_EQ(list.allItemCount(), 5u);
  EXPECT_EQ(list.CountOf(kInsert), 2u);
}

}  // namespace
}  // namespace kq::pde::pagespde
