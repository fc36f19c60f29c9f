// The image options panel's product types: the keyword tables the
// detector runs with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "product_types.h"

namespace kq::pde::imagepde {
namespace {

std::vector<std::string> KeysOf(const char* const* list) {
  std::vector<std::string> out;
  for (; *list != nullptr; ++list) out.emplace_back(*list);
  return out;
}

// Runs Init, AddCheck for every keyword of the full list (present when in
// `present`) plus `extra`, and RunCheck.
bool Detect(CPPDChecker& checker, const std::set<std::string>& present, const std::vector<std::string>& extra = {}) {
  checker.Init();
  for (const std::string& k : KeysOf(kImageOptionsAllKeywords)) checker.AddCheck(k, present.contains(k));
  for (const std::string& k : extra) EXPECT_TRUE(checker.AddCheck(k, true));
  return checker.RunCheck();
}

TEST(ImageProductTypes, FullListHas24Keywords) {
  const std::vector<std::string> all = KeysOf(kImageOptionsAllKeywords);
  ASSERT_EQ(all.size(), 24u);
  EXPECT_EQ(all.front(), "QZColorMode");
  EXPECT_EQ(all[12], "QZColorDensityBlackLow");
  EXPECT_EQ(all.back(), "QZColorDensityYellowHigh");
}

TEST(ImageProductTypes, EachProductTypeIsFoundFromItsKeywords) {
  CPPDChecker checker(kImageOptionsAllKeywords, kImageOptionsProductTypes);
  struct Row {
    int32_t type;
    size_t keywords;
  };
  const std::vector<Row> expected = {{Type00_1, 19}, {Type00_2, 22}, {Type02, 23}, {Type03, 24}};
  size_t i = 0;
  for (const ProductTypeList* p = kImageOptionsProductTypes; p->keyList != nullptr; ++p, ++i) {
    ASSERT_LT(i, expected.size());
    const std::vector<std::string> keys = KeysOf(p->keyList);
    EXPECT_EQ(p->productType, expected[i].type);
    EXPECT_EQ(keys.size(), expected[i].keywords);
    EXPECT_TRUE(Detect(checker, {keys.begin(), keys.end()}));
    EXPECT_EQ(checker.CurrentProductType(), p->productType);
  }
  EXPECT_EQ(i, expected.size());
}

TEST(ImageProductTypes, ExactKeywordSetsOnly) {
  CPPDChecker checker(kImageOptionsAllKeywords, kImageOptionsProductTypes);
  std::vector<std::string> type02 = KeysOf(kImageOptionsProductTypes[2].keyList);
  std::set<std::string> present(type02.begin(), type02.end());
  EXPECT_TRUE(Detect(checker, present));
  EXPECT_EQ(checker.CurrentProductType(), 4);

  // Type02 with QZCMYKCorrectionTarget too is all 24, which is Type03.
  present.insert("QZCMYKCorrectionTarget");
  EXPECT_TRUE(Detect(checker, present));
  EXPECT_EQ(checker.CurrentProductType(), Type03);

  // Type00_2 with one keyword more that no type lists with it.
  std::vector<std::string> type00_2 = KeysOf(kImageOptionsProductTypes[1].keyList);
  present = {type00_2.begin(), type00_2.end()};
  present.insert("QZCMYKCorrectionTarget");
  EXPECT_FALSE(Detect(checker, present));
  EXPECT_EQ(checker.CurrentProductType(), -1);  // as Init left it
}

TEST(ImageProductTypes, NoMatchKeepsTypeAndUnknownKeywordsAreIgnored) {
  CPPDChecker checker(kImageOptionsAllKeywords, kImageOptionsProductTypes);
  const std::vector<std::string> type03 = KeysOf(kImageOptionsAllKeywords);
  EXPECT_TRUE(Detect(checker, {type03.begin(), type03.end()}, {"QZNotAKeyword"}));
  EXPECT_EQ(checker.CurrentProductType(), Type03);
  // RunCheck without Init: a failing run leaves the last type.
  checker.AddCheck("QZColorMode", false);
  EXPECT_FALSE(checker.RunCheck());
  EXPECT_EQ(checker.CurrentProductType(), Type03);
  EXPECT_FALSE(Detect(checker, {}));
}

}  // namespace
}  // namespace kq::pde::imagepde
