// Extended constraint map: the four builders on every constraint form, the
// keyword filter, and the conflict queries against marked choices.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pde/framework/ppd/xppd.h"
#include "ppd_fixture.h"

namespace kq::pde {
namespace {

using test::Entries;
using test::OpenFixture;
using kq::PpdPtr;
using test::Sorted;

using BuildFn = void (*)(ppd_file_t*, XPPDMap*, int);

struct BuilderCase {
  const char* fixture;
  int constraint;  // position in the PPD's constraint list
  BuildFn build;
  std::vector<std::string> expected;
};

// Expected entries written from the fixtures' UIConstraints lines and option
// order, one row per constraint.
const std::vector<BuilderCase>& BuilderCases() {
  static const std::vector<BuilderCase> cases = {
      // forms.ppd: *QZStaple *QZPunch (no choices): active x active.
      {"forms.ppd", 0, xConst2Hash_O1O2,
       {"QZPunch:2Hole <- QZStaple/Dual", "QZPunch:2Hole <- QZStaple/Left", "QZPunch:2Hole <- QZStaple/Right",
        "QZPunch:3Hole <- QZStaple/Dual", "QZPunch:3Hole <- QZStaple/Left", "QZPunch:3Hole <- QZStaple/Right"}},
      {"forms.ppd", 1, xConst2Hash_O1O2,
       {"QZStaple:Dual <- QZPunch/2Hole", "QZStaple:Dual <- QZPunch/3Hole", "QZStaple:Left <- QZPunch/2Hole",
        "QZStaple:Left <- QZPunch/3Hole", "QZStaple:Right <- QZPunch/2Hole", "QZStaple:Right <- QZPunch/3Hole"}},
      // Both choices named.
      {"forms.ppd", 2, xConst2Hash_O1C1O2C2, {"Duplex:DuplexTumble <- InputSlot/Manual"}},
      {"forms.ppd", 3, xConst2Hash_O1C1O2C2, {"InputSlot:Manual <- Duplex/DuplexTumble"}},
      {"forms.ppd", 4, xConst2Hash_O1C1O2C2, {"Duplex:DuplexTumble <- MediaType/Transparency"}},
      {"forms.ppd", 5, xConst2Hash_O1C1O2C2, {"MediaType:Transparency <- Duplex/DuplexTumble"}},
      {"forms.ppd", 6, xConst2Hash_O1C1O2C2, {"QZOutputBin:FaceUp <- MediaType/Labels"}},
      {"forms.ppd", 7, xConst2Hash_O1C1O2C2, {"MediaType:Labels <- QZOutputBin/FaceUp"}},
      // Choice1 only, and the reverse line with choice2 only.
      {"forms.ppd", 8, xConst2Hash_O1C1O2,
       {"QZStaple:Dual <- PageSize/Postcard", "QZStaple:Left <- PageSize/Postcard",
        "QZStaple:Right <- PageSize/Postcard"}},
      {"forms.ppd", 9, xConst2Hash_O1O2C2,
       {"PageSize:Postcard <- QZStaple/Dual", "PageSize:Postcard <- QZStaple/Left",
        "PageSize:Postcard <- QZStaple/Right"}},
      {"forms.ppd", 10, xConst2Hash_O1C1O2,
       {"QZPunch:2Hole <- MediaType/Transparency", "QZPunch:3Hole <- MediaType/Transparency"}},
      {"forms.ppd", 11, xConst2Hash_O1O2C2,
       {"MediaType:Transparency <- QZPunch/2Hole", "MediaType:Transparency <- QZPunch/3Hole"}},
      // quirks.ppd: None/Off/False in any case take no part, every other
      // choice does, the first one too (as libcups reads a bare keyword);
      // both options named QZFold are visited (the second has Auto and Z).
      {"quirks.ppd", 0, xConst2Hash_O1O2,
       {"QZFold:Auto <- QZFinisher/Booklet", "QZFold:Auto <- QZFinisher/Booklet", "QZFold:Auto <- QZFinisher/Saddle",
        "QZFold:Auto <- QZFinisher/Saddle", "QZFold:Auto <- QZFinisher/Standard", "QZFold:Auto <- QZFinisher/Standard",
        "QZFold:Half <- QZFinisher/Booklet", "QZFold:Half <- QZFinisher/Saddle", "QZFold:Half <- QZFinisher/Standard",
        "QZFold:Tri <- QZFinisher/Booklet", "QZFold:Tri <- QZFinisher/Saddle", "QZFold:Tri <- QZFinisher/Standard",
        "QZFold:Z <- QZFinisher/Booklet", "QZFold:Z <- QZFinisher/Saddle", "QZFold:Z <- QZFinisher/Standard"}},
      // Names match without regard to case; keys take the records' letters.
      {"quirks.ppd", 1, xConst2Hash_O1C1O2C2, {"QZFold:Tri <- QZFinisher/Booklet"}},
      {"quirks.ppd", 2, xConst2Hash_O1C1O2,
       {"QZFold:Auto <- QZFinisher/Saddle", "QZFold:Auto <- QZFinisher/Saddle", "QZFold:Half <- QZFinisher/Saddle",
        "QZFold:Tri <- QZFinisher/Saddle", "QZFold:Z <- QZFinisher/Saddle"}},
      {"quirks.ppd", 3, xConst2Hash_O1O2C2, {}},    // option1 unknown
      {"quirks.ppd", 4, xConst2Hash_O1C1O2C2, {}},  // choice1 unknown
      {"quirks.ppd", 5, xConst2Hash_O1C1O2C2, {}},  // option2 unknown: libcups ignores the line
      // libcups files sub-group options under their parent group, so an
      // option written inside OpenSubGroup takes part like any other.
      {"quirks.ppd", 6, xConst2Hash_O1C1O2C2, {"QZFold:Half <- QZSub/On"}},
      {"quirks.ppd", 7, xConst2Hash_O1O2C2,
       {"QZSub:On <- QZFinisher/Booklet", "QZSub:On <- QZFinisher/Saddle", "QZSub:On <- QZFinisher/Standard"}},
  };
  return cases;
}

TEST(PpdXppdBuilders, EachConstraintGivesItsEntries) {
  for (const BuilderCase& c : BuilderCases()) {
    SCOPED_TRACE(std::string(c.fixture) + " constraint " + std::to_string(c.constraint));
    PpdPtr ppd = OpenFixture(c.fixture);
    ASSERT_NE(ppd, nullptr);
    XPPDMap map(kXPPDBucketHint);
    c.build(ppd.get(), &map, c.constraint);
    EXPECT_EQ(Entries(ppd.get(), map), Sorted(c.expected));
  }
}

// xSetxppd picks the builder by which choices a line names, so the whole
// map is the union of the rows above.
TEST(PpdXppdBuilders, SetxppdDispatchesEveryForm) {
  for (const char* fixture : {"forms.ppd", "quirks.ppd"}) {
    SCOPED_TRACE(fixture);
    PpdPtr ppd = OpenFixture(fixture);
    ASSERT_NE(ppd, nullptr);
    std::vector<std::string> expected;
    for (const BuilderCase& c : BuilderCases()) {
      if (std::string(c.fixture) == fixture) expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    }
    // Every option keyword as written in either side of any line.
    PPDKeywordList keywords = test::AllKeywords(ppd.get());
    keywords.push_back("qzfinisher");
    keywords.push_back("QZMissing");
    XPPDMap map(kXPPDBucketHint);
    EXPECT_EQ(xSetxppd(ppd.get(), &map, keywords), 0);
    EXPECT_EQ(Entries(ppd.get(), map), Sorted(expected));
  }
}

TEST(PpdXppdBuilders, KeywordFilterIgnoresLetterCaseOnEitherSide) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  struct Row {
    PPDKeywordList keywords;
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows = {
      {{}, {}},
      {{"duplex"},  // other letter case is listed too, as libcups reads names
       {"Duplex:DuplexTumble <- InputSlot/Manual", "Duplex:DuplexTumble <- MediaType/Transparency",
        "InputSlot:Manual <- Duplex/DuplexTumble", "MediaType:Transparency <- Duplex/DuplexTumble"}},
      {{"InputSlot"}, {"Duplex:DuplexTumble <- InputSlot/Manual", "InputSlot:Manual <- Duplex/DuplexTumble"}},
      {{"QZOutputBin", "Nothing"}, {"MediaType:Labels <- QZOutputBin/FaceUp", "QZOutputBin:FaceUp <- MediaType/Labels"}},
  };
  for (const Row& row : rows) {
    XPPDMap map(kXPPDBucketHint);
    xSetxppd(ppd.get(), &map, row.keywords);
    EXPECT_EQ(Entries(ppd.get(), map), Sorted(row.expected));
  }
}

TEST(PpdXppdBuilders, MissingPpdMapOrConstraintAddNothing) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  XPPDMap map(kXPPDBucketHint);
  EXPECT_EQ(xSetxppd(nullptr, &map, {"Duplex"}), 0);
  EXPECT_EQ(xSetxppd(ppd.get(), nullptr, {"Duplex"}), 0);
  for (BuildFn build : {xConst2Hash_O1O2, xConst2Hash_O1O2C2, xConst2Hash_O1C1O2, xConst2Hash_O1C1O2C2}) {
    build(ppd.get(), &map, -1);
    build(ppd.get(), &map, ppd->num_consts);
    build(nullptr, &map, 0);
    build(ppd.get(), nullptr, 0);
  }
  EXPECT_TRUE(map.empty());
}

TEST(PpdXppdMap, HashAndKey) {
  EXPECT_EQ(XPPDKey("Duplex", "DuplexTumble"), "Duplex:DuplexTumble");
  // h = 5h + c: "ab" is 5*97 + 98; a byte above 0x7F counts as negative.
  EXPECT_EQ(constraintHash{}("ab"), 5u * 97u + 98u);
  EXPECT_EQ(constraintHash{}("\xff"), static_cast<size_t>(-1));
  EXPECT_GE(NewXPPDMap()->bucket_count(), kXPPDBucketHint);
}

// Conflict test against the PPD's marked choices: rows of choices to mark
// (after the defaults) and the expected answer for one query.
TEST(PpdXppdConflicts, MarkedConstrainingChoiceConflicts) {
  struct Row {
    std::vector<std::pair<const char*, const char*>> marks;
    const char* option;
    const char* choice;
    bool expected;
  };
  const std::vector<Row> rows = {
      {{}, "Duplex", "DuplexTumble", false},
      {{{"InputSlot", "Manual"}}, "Duplex", "DuplexTumble", true},
      {{{"InputSlot", "Manual"}}, "Duplex", "DuplexNoTumble", false},
      {{{"InputSlot", "Tray1"}}, "Duplex", "DuplexTumble", false},
      // Two lines constrain Duplex:DuplexTumble; either choice is enough.
      {{{"MediaType", "Transparency"}}, "Duplex", "DuplexTumble", true},
      {{{"QZStaple", "Left"}}, "QZPunch", "2Hole", true},
      {{{"QZStaple", "Left"}}, "QZPunch", "Off", false},
      {{{"PageSize", "Postcard"}}, "QZStaple", "Dual", true},
      {{{"PageSize", "Postcard"}}, "QZStaple", "None", false},
      {{{"QZStaple", "Right"}}, "PageSize", "Postcard", true},
      {{{"QZStaple", "Right"}}, "PageSize", "A4", false},
      {{{"QZPunch", "3Hole"}}, "MediaType", "Transparency", true},
      // The key is exact: other letter case finds nothing.
      {{{"InputSlot", "Manual"}}, "duplex", "DuplexTumble", false},
      {{{"InputSlot", "Manual"}}, "Unknown", "Choice", false},
  };
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  XPPDMap map(kXPPDBucketHint);
  xSetxppd(ppd.get(), &map, test::AllKeywords(ppd.get()));
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.option) + ":" + row.choice);
    ppdMarkDefaults(ppd.get());
    for (const auto& [option, choice] : row.marks) {
      ASSERT_NE(ppdFindChoice(ppdFindOption(ppd.get(), option), choice), nullptr);
      ppdMarkOption(ppd.get(), option, choice);
    }
    EXPECT_EQ(IsPPDChoiceConflicted(ppd.get(), &map, row.option, row.choice), row.expected);
  }
  EXPECT_FALSE(IsPPDChoiceConflicted(ppd.get(), nullptr, "Duplex", "DuplexTumble"));
  EXPECT_FALSE(IsPPDChoiceConflicted(nullptr, &map, "Duplex", "DuplexTumble"));
}

// A line written with other letter case than the OpenUI line: its key keeps
// the line's letters, so a lookup with the option record's letters misses it.
TEST(PpdXppdConflicts, KeyTakesTheLettersOfThePpdRecords) {
  PpdPtr ppd = OpenFixture("quirks.ppd");
  ASSERT_NE(ppd, nullptr);
  XPPDMap map(kXPPDBucketHint);
  xConst2Hash_O1C1O2C2(ppd.get(), &map, 1);
  ppdMarkOption(ppd.get(), "QZFinisher", "Booklet");
  EXPECT_TRUE(IsPPDChoiceConflicted(ppd.get(), &map, "QZFold", "Tri"));
  EXPECT_FALSE(IsPPDChoiceConflicted(ppd.get(), &map, "qzfold", "Tri"));
}

TEST(PpdXppdConflicts, KeyConstrainedByNamedChoice) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  XPPDMap map(kXPPDBucketHint);
  xSetxppd(ppd.get(), &map, test::AllKeywords(ppd.get()));
  struct Row {
    const char* key;
    const char* option;
    const char* choice;
    bool expected;
  };
  const std::vector<Row> rows = {
      {"Duplex:DuplexTumble", "InputSlot", "Manual", true},
      {"Duplex:DuplexTumble", "MediaType", "Transparency", true},
      {"Duplex:DuplexTumble", "InputSlot", "Tray1", false},
      {"Duplex:DuplexTumble", "inputslot", "Manual", false},
      {"Duplex:DuplexNoTumble", "InputSlot", "Manual", false},
      {"QZStaple:Left", "PageSize", "Postcard", true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsKeyConstrainedByChoice(ppd.get(), &map, row.key, row.option, row.choice), row.expected) << row.key;
  }
  EXPECT_FALSE(IsKeyConstrainedByChoice(ppd.get(), nullptr, "Duplex:DuplexTumble", "InputSlot", "Manual"));
}

TEST(PpdXppdMap, ActiveChoiceAndLocation) {
  PpdPtr ppd = OpenFixture("quirks.ppd");
  ASSERT_NE(ppd, nullptr);
  ppd_option_t* fold = ppdFindOption(ppd.get(), "QZFold");
  ASSERT_NE(fold, nullptr);
  // Auto none Half FALSE Tri off: the first choice counts like any other, as
  // libcups counts it
  const bool expected[] = {true, false, true, false, true, false};
  for (int i = 0; i < fold->num_choices; ++i) EXPECT_EQ(IsActiveChoice(fold, i), expected[i]) << i;
  EXPECT_FALSE(IsActiveChoice(fold, -1));
  EXPECT_FALSE(IsActiveChoice(fold, fold->num_choices));
  EXPECT_FALSE(IsActiveChoice(nullptr, 1));

  EXPECT_NE(LocateChoice(ppd.get(), {1, 0, 1}), nullptr);
  EXPECT_EQ(LocateChoice(ppd.get(), {2, 0, 0}), nullptr);
  EXPECT_EQ(LocateChoice(ppd.get(), {1, 1, 0}), nullptr);
  EXPECT_EQ(LocateChoice(ppd.get(), {1, 0, 2}), nullptr);
  EXPECT_EQ(LocateChoice(nullptr, {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace kq::pde
