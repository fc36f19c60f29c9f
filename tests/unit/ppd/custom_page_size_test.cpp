// The one rule for the custom sheet size: the position of the PPD's
// "Custom" page size, as the special pages panel writes it and the filter
// reads it; 33 only when there is no PPD.
#include <gtest/gtest.h>

#include "common/ppd/custom_page_size.h"
#include "tests/unit/ppd/ppd_fixture.h"

namespace kq::pde::test {
namespace {

struct CustomCase {
  const char* name;
  std::string ppd;  // "" for none
  std::optional<std::string> field;
};

class CustomPageSize : public ::testing::TestWithParam<CustomCase> {};

TEST_P(CustomPageSize, FieldOfTheCustomSheet) {
  const PpdPtr ppd = GetParam().ppd.empty() ? nullptr : OpenPpd(GetParam().ppd);
  ASSERT_TRUE(GetParam().ppd.empty() || ppd != nullptr);
  EXPECT_EQ(CustomPageSizeField(ppd.get()), GetParam().field);
  const std::optional<int> position = CustomPageSizePosition(ppd.get());
  if (GetParam().field && ppd != nullptr) EXPECT_EQ(std::to_string(position.value_or(-1)), *GetParam().field);
  else EXPECT_EQ(position, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Ppds, CustomPageSize,
    ::testing::Values(CustomCase{"no_ppd", "", "33"},
                      CustomCase{"custom_at_33", FixturePath("special_pages.ppd"), "33"},
                      CustomCase{"custom_after_six_sizes", KQ_SOURCE_DIR "/examples/ppd/kq-p9300-bindery.ppd", "6"},
                      CustomCase{"no_custom_size", KQ_SOURCE_DIR "/examples/ppd/kq-c7200-image.ppd", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace kq::pde::test
