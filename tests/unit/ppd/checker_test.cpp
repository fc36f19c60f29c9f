// Product type detection from the keywords a PPD defines: the engine, with
// small tables (the image options panel's own tables are tested with it).
#include <gtest/gtest.h>

#include "pde/framework/ppd/ppd_checker.h"

namespace kq::pde {
namespace {

TEST(PpdChecker, TableKeywordOutsideTheFullListNeverMatches) {
  const char* const all[] = {"A", "B", nullptr};
  const char* const withC[] = {"A", "C", nullptr};
  const char* const onlyA[] = {"A", nullptr};
  const ProductTypeList table[] = {{withC, 7}, {onlyA, 8}, {nullptr, 0}};
  CPPDChecker checker(all, table);
  checker.Init();
  checker.AddCheck("A", true);
  checker.AddCheck("C", true);
  EXPECT_TRUE(checker.RunCheck());
  EXPECT_EQ(checker.CurrentProductType(), 8);
}

TEST(PpdChecker, InstanceIsTheLiveChecker) {
  const char* const all[] = {"A", nullptr};
  const ProductTypeList table[] = {{all, 1}, {nullptr, 0}};
  EXPECT_EQ(CPPDChecker::Instance(), nullptr);
  {
    CPPDChecker checker(all, table);
    EXPECT_EQ(CPPDChecker::Instance(), &checker);
  }
  EXPECT_EQ(CPPDChecker::Instance(), nullptr);
}

}  // namespace
}  // namespace kq::pde
