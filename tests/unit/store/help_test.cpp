// Help book registration, help pages and resource names.
#include "pde/framework/util/help.h"

#include <gtest/gtest.h>

#include "pde/platform/status.h"

namespace kq::pde {
namespace {

// An in-memory bundle with an identifier, a location, the default string table (key "")
// translating one title key, and one resource, so "Features.htm" counts as a page the bundle has.
MemoryBundle FeaturesBundle() {
  MemoryBundle b;
  b.identifier = "com.korvane.vq.q27.pde.Features";
  b.location = "/Library/Printers/Plugins/Features.plugin";
  b.tables[""]["Help Viewer Title for Features"] = "Printing Features Help";
  b.resources.insert("Help/Features.htm");
  return b;
}

TEST(HelpTest, RegisterBook) {
  HeadlessHelpViewer viewer;
  MemoryBundle bundle = FeaturesBundle();
  EXPECT_EQ(RegisterMyHelpBook(&bundle, viewer), kNoErr);
  EXPECT_EQ(viewer.registered, (std::vector<std::string>{"com.korvane.vq.q27.pde.Features"}));
  // A viewer failure status is returned as it is; the call still reached the viewer, which is why
  // two registrations are recorded below while the null and location-less calls stop before it.
  viewer.status = -5;
  EXPECT_EQ(RegisterMyHelpBook(&bundle, viewer), -5);
  EXPECT_EQ(RegisterMyHelpBook(nullptr, viewer), kFnfErr);
  // Without a location the bundle is treated as not found, like a null bundle.
  bundle.location.reset();
  EXPECT_EQ(RegisterMyHelpBook(&bundle, viewer), kFnfErr);
  EXPECT_EQ(viewer.registered.size(), 2u);
}

TEST(HelpTest, GotoPageOpensTheTranslatedBook) {
  HeadlessHelpViewer viewer;
  const MemoryBundle bundle = FeaturesBundle();
  // The title key is looked up in the bundle's table; a key absent from it reaches the viewer as
  // "no translation".
  EXPECT_EQ(GotoHelpPage(&bundle, viewer, "Features_B.htm", "trim", "Help Viewer Title for Features"), kNoErr);
  EXPECT_EQ(GotoHelpPage(&bundle, viewer, "JBA.htm", "", "Help Viewer Title for Job Accounting"), kNoErr);
  EXPECT_EQ(viewer.opened, (std::vector<HeadlessHelpViewer::Request>{
                               {"Printing Features Help", "Features_B.htm", "trim"},
                               {"no translation", "JBA.htm", ""}}));
  EXPECT_EQ(GotoHelpPage(nullptr, viewer, "x.htm", "", "k"), kFnfErr);
  // An empty title key is a parameter error, while a null bundle is not-found.
  EXPECT_EQ(GotoHelpPage(&bundle, viewer, "x.htm", "", ""), kParamErr);
}

// When the bundle lacks the page, the layout text after its first "-" goes before ".htm" behind an
// underscore; a suffix holding a path separator, ".." or a line break keeps the page as given, as
// does a layout without "-" or a name without ".htm".
TEST(HelpTest, PageNameFollowsTheLayoutWhenTheBundleLacksThePage) {
  const MemoryBundle bundle = FeaturesBundle();
  struct Case {
    const char* page;
    const char* layout;
    const char* result;
  } cases[] = {
      {"Features.htm", "Layout-B", "Features.htm"},   // the bundle has the page
      {"Trimmer.htm", "Layout-B", "Trimmer_B.htm"},
      {"Trimmer.htm", "A-B-C", "Trimmer_B-C.htm"},    // after the first "-"
      {"Trimmer.htm", nullptr, "Trimmer.htm"},        // no layout attribute
      {"Trimmer.htm", "NoDash", "Trimmer.htm"},
      {"Trimmer.htm", "x-../../etc/passwd", "Trimmer.htm"},  // would leave the help folder
      {"Trimmer.htm", "x-a/b", "Trimmer.htm"},
      {"Trimmer.htm", "x-a\nb", "Trimmer.htm"},
      {"Trimmer", "Layout-B", "Trimmer"},             // not a page name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpPageForLayout(bundle, c.page, c.layout), c.result) << c.page << " " << (c.layout ? c.layout : "-");
  }
}

// Index 0 gives the text before the first "-", index 1 everything after it, and any higher index
// or index 1 without a dash gives "". The full name uses the first prefix for 0, the second for 1,
// and none otherwise.
TEST(HelpTest, ResourceNames) {
  EXPECT_EQ(GetAppResourceName("Features-Type2", 0), "Features");
  EXPECT_EQ(GetAppResourceName("Features-Type2", 1), "Type2");
  EXPECT_EQ(GetAppResourceName("Features-Type2-x", 1), "Type2-x");
  EXPECT_EQ(GetAppResourceName("Features-Type2", 2), "");
  EXPECT_EQ(GetAppResourceName("NoDash", 0), "NoDash");
  EXPECT_EQ(GetAppResourceName("NoDash", 1), "");
  EXPECT_EQ(GetAppFullResourceName("Panel", 0, "A_", "B_"), "A_Panel");
  EXPECT_EQ(GetAppFullResourceName("Panel", 1, "A_", "B_"), "B_Panel");
  EXPECT_EQ(GetAppFullResourceName("Panel", 3, "A_", "B_"), "Panel");
}

}  // namespace
}  // namespace kq::pde
