// The plain file form of a plug-in's bundle: string tables with escapes,
// interface descriptions with their errors, resources that stay inside
// their folder.
#include <gtest/gtest.h>

#include <string>

#include "pde/framework/panels/interface_description.h"
#include "pde/framework/util/localize.h"
#include "pde/platform/bundle.h"

namespace kq::pde {
namespace {

TEST(StringTable, LinesWithEscapesCommentsAndNoTab) {
  const auto table = FileBundle::ParseStringTable(
      "# comment\nKey One\tFirst\nTab\\tKey\tline\\none\r\nno tab here\nBack\tslash\\\\\n\tempty key\n");
  EXPECT_EQ(table.at("Key One"), "First");
  EXPECT_EQ(table.at("Tab\tKey"), "line\none");
  EXPECT_EQ(table.at("Back"), "slash\\");
  EXPECT_EQ(table.at(""), "empty key");
  EXPECT_EQ(table.count("no tab here"), 0u);
  EXPECT_EQ(table.count("# comment"), 0u);
}

TEST(FileBundleTest, TheTestBundleReadsItsInfoTablesAndResources) {
  const FileBundle bundle(std::string(KQ_SOURCE_DIR) + "/tests/plugins/testpde/bundle");
  EXPECT_EQ(bundle.Identifier(), "com.korvane.vq.q27.pde.Test");
  EXPECT_EQ(bundle.Version(), "1.2 Build 7");
  EXPECT_EQ(TranslateOrMark(&bundle, "PDE Title", "Localizable"), "Test Options");
  EXPECT_EQ(TranslateOrMark(&bundle, "PDE Title", "Localizable2"), "Test Options (table 2)");
  EXPECT_EQ(TranslateOrMark(&bundle, "Missing", "Localizable"), kNoTranslation);
  EXPECT_TRUE(bundle.HasResource("Help", "TestHelp", "htm"));
  EXPECT_FALSE(bundle.HasResource("Help", "Missing", "htm"));
  // Names that would leave the resource folder find nothing.
  EXPECT_FALSE(bundle.ResourceText("..", "Info", "txt").has_value());
  EXPECT_FALSE(bundle.ResourceText("Help", "../Info", "txt").has_value());
}

TEST(FileBundleTest, MissingFolderGivesAnEmptyBundleThatStillHasItsLocation) {
  const FileBundle bundle("/nonexistent/kq.bundle");
  EXPECT_EQ(bundle.Identifier(), "");
  EXPECT_EQ(bundle.Location(), "/nonexistent/kq.bundle");
  EXPECT_FALSE(bundle.Localized("PDE Title", "Localizable").has_value());
}

struct DescriptionCase {
  const char* name;
  const char* text;
  const char* error;  // nullptr: parses
};

class Description : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, ParsesOrNamesTheLine) {
  std::string error;
  const auto d = ParseInterfaceDescription(GetParam().text, &error);
  if (GetParam().error == nullptr) {
    EXPECT_TRUE(d.has_value()) << error;
  } else {
    EXPECT_FALSE(d.has_value());
    EXPECT_EQ(error, GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Description,
    ::testing::Values(DescriptionCase{"TwoWindows", "window A\nlist 1\n# c\n\nwindow B Title Key\nlist 1\n", nullptr},
                      DescriptionCase{"UnknownKind", "window A\ndial 3\n", "line 2: unknown widget kind"},
                      DescriptionCase{"TagNotANumber", "window A\nlist x1\n", "line 2: tag is not an integer"},
                      DescriptionCase{"TagTwice", "window A\nlist 1\ntext 1\n", "line 3: tag used twice"},
                      DescriptionCase{"WidgetBeforeWindow", "list 1\n", "line 1: widget before any window"},
                      DescriptionCase{"MissingTag", "window A\nlist\n", "line 2: missing name or tag"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DescriptionWindows, TitleKeyRunsToTheEndOfTheLine) {
  const auto d = ParseInterfaceDescription("window A\nlist 1\nwindow B Test Window Title\nbutton 7\n");
  ASSERT_TRUE(d);
  ASSERT_NE(d->Window("B"), nullptr);
  EXPECT_EQ(d->Window("B")->titleKey, "Test Window Title");
  EXPECT_FALSE(d->Window("A")->titleKey.has_value());
  EXPECT_EQ(d->Window("B")->ViewWithTag(7)->Kind(), api::WidgetKind::Button);
  EXPECT_EQ(d->Window("A")->ViewWithTag(7), nullptr);
  EXPECT_EQ(d->Window("C"), nullptr);
}

}  // namespace
}  // namespace kq::pde
