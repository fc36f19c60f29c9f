// The plain file form of a plug-in's bundle: string tables with escapes,
// interface descriptions with their errors, resources that stay inside
// their folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pde/framework/panels/interface_description.h"
#include "pde/framework/util/localize.h"
#include "pde/platform/bundle.h"

namespace kq::pde {
namespace {

// Each line is split at a literal tab, and escapes are decoded afterwards, so the escaped tab
// stays inside the key. A trailing \r is dropped, and "#" lines are skipped. A line without a tab
// is left out, and a leading tab gives the empty key.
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

TEST(StringTable, LinesWithoutTabAreProblemsWithTheirLine) {
  std::vector<std::pair<int, std::string>> problems;
  const auto table = FileBundle::ParseStringTable("# c\nA\tB\nno tab\r\n\nC\tD\nagain none\n", &problems);
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(problems, (std::vector<std::pair<int, std::string>>{{3, "no tab between key and text"},
                                                               {6, "no tab between key and text"}}));
}

// A description that cannot be read is noted in its bundle with its file
// and line; the window is then missing.
TEST(DescriptionProblems, AreNotedInTheBundle) {
  MemoryBundle bundle;
  // "knob" on the third line is the unknown kind, so the problem names that line together with the
  // resource path.
  bundle.resourceTexts["Interface/Broken.ui"] = "window A\nlist 1\nknob 2\n";
  EXPECT_FALSE(LoadInterfaceDescription(&bundle, "Broken").has_value());
  EXPECT_EQ(bundle.Problems(), (std::vector<BundleProblem>{{"Interface/Broken.ui", 3, "unknown widget kind"}}));
  EXPECT_FALSE(LoadInterfaceDescription(&bundle, "Missing").has_value());
  EXPECT_EQ(bundle.Problems().size(), 1u);  // an absent description is no problem of its text
}

// Every plug-in's bundle in the tree (the panels' and the test plug-in's)
// reads without a problem: a broken layout or string table fails here.
TEST(PluginBundles, EveryStringTableAndDescriptionReads) {
  namespace fs = std::filesystem;
  // The bundle folder of every directory under both roots is collected. Requiring at least two
  // keeps the test from passing when nothing is found.
  std::vector<fs::path> bundles;
  for (const char* root : {"/pde/plugins", "/tests/plugins"}) {
    for (const auto& plugin : fs::directory_iterator(std::string(KQ_SOURCE_DIR) + root)) {
      if (fs::is_directory(plugin.path() / "bundle")) bundles.push_back(plugin.path() / "bundle");
    }
  }
  ASSERT_GE(bundles.size(), 2u);
  for (const fs::path& dir : bundles) {
    const FileBundle bundle(dir.string());
    size_t descriptions = 0;
    // Each .ui file is loaded by its stem name. directory_iterator throws if a bundle has no
    // Interface folder.
    for (const auto& ui : fs::directory_iterator(dir / "Interface")) {
      if (ui.path().extension() != ".ui") continue;
      EXPECT_TRUE(LoadInterfaceDescription(&bundle, ui.path().stem().string()).has_value()) << ui.path();
      ++descriptions;
    }
    EXPECT_GE(descriptions, 1u) << dir;
    // Problems are read only after every load, because loading records them in the bundle.
    for (const BundleProblem& p : bundle.Problems())
      ADD_FAILURE() << dir << "/" << p.file << " line " << p.line << ": " << p.reason;
  }
}

// The identifier and version come from the bundle's info. The same key translates differently in
// each of the two tables, and an absent key yields kNoTranslation.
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
  // A ".." inside the name is refused the same way as in the folder.
  EXPECT_FALSE(bundle.ResourceText("Help", "../Info", "txt").has_value());
}

// A missing folder is not an error: the bundle is empty, but Location keeps the path it was given.
TEST(FileBundleTest, MissingFolderGivesAnEmptyBundleThatStillHasItsLocation) {
  const FileBundle bundle("/nonexistent/kq.bundle");
  EXPECT_EQ(bundle.Identifier(), "");
  EXPECT_EQ(bundle.Location(), "/nonexistent/kq.bundle");
  EXPECT_FALSE(bundle.Localized("PDE Title", "Localizable").has_value());
}

// error holds the full message, including its "line N:" prefix.
struct DescriptionCase {
  const char* name;
  const char* text;
  const char* error;  // nullptr: parses
};

class Description : public ::testing::TestWithParam<DescriptionCase> {};

// On success the out-parameter error is printed only as context if the expectation fails.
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

// Errors name the 1-based line, counting comment and blank lines. A tag may not appear twice
// within a window, and a widget must come after some window line.
INSTANTIATE_TEST_SUITE_P(
    Texts, Description,
    ::testing::Values(DescriptionCase{"TwoWindows", "window A\nlist 1\n# c\n\nwindow B Title Key\nlist 1\n", nullptr},
                      DescriptionCase{"UnknownKind", "window A\ndial 3\n", "line 2: unknown widget kind"},
                      DescriptionCase{"TagNotANumber", "window A\nlist x1\n", "line 2: tag is not an integer"},
                      DescriptionCase{"TagTwice", "window A\nlist 1\ntext 1\n", "line 3: tag used twice"},
                      DescriptionCase{"WidgetBeforeWindow", "list 1\n", "line 1: widget before any window"},
                      DescriptionCase{"MissingTag", "window A\nlist\n", "line 2: missing name or tag"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A window line is a name followed, optionally, by a title key that keeps its spaces to the end of
// the line. ViewWithTag searches only its own window, and an unknown window name gives nullptr.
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
