// The headless services: recorded alerts and help requests, measured text,
// the version value and the platform record.
#include <gtest/gtest.h>

#include "pde/platform/platform.h"

namespace kq::pde {
namespace {

// The alert queue holds one answer, 3, so the first RunAlert returns it; with the queue empty the
// second returns 1, the default, and both identical requests are still recorded in order.
TEST(HeadlessServicesTest, AlertsAndSheetsTakeTheirQueuedAnswersThenTheDefault) {
  HeadlessAlerts alerts;
  alerts.answers = {3};
  const AlertRequest ask = {"", "Which?", "Which?", {}, {"Yes", "No", "Later"}};
  EXPECT_EQ(alerts.RunAlert(ask), 3);
  EXPECT_EQ(alerts.RunAlert(ask), 1);
  EXPECT_EQ(alerts.requests, (std::vector<AlertRequest>{ask, ask}));

  HeadlessFileChooser chooser;
  // Two queued answers and then none: the third ChooseFile finds the queue empty and answers
  // nullopt as a cancel would, yet all three calls are kept in asked.
  chooser.answers = {"/tmp/a.bmp", std::nullopt};
  const FileChooserRequest pictures = {"", {"bmp", "jpg"}};
  EXPECT_EQ(chooser.ChooseFile(pictures), "/tmp/a.bmp");
  EXPECT_EQ(chooser.ChooseFile(pictures), std::nullopt);
  EXPECT_EQ(chooser.ChooseFile(pictures), std::nullopt);  // no answer left: cancelled
  EXPECT_EQ(chooser.asked.size(), 3u);
}

// The headless alerts and help viewer only record what they are asked: one shown alert, a beep
// count of 1, status 0 from both help calls, and the bundle identifier and page request kept as
// given.
TEST(HeadlessServicesTest, AlertsHelpAndFontsAreRecordedOrMeasured) {
  HeadlessAlerts alerts;
  alerts.ShowAlert("", "Field too long", "OK");
  alerts.Beep();
  EXPECT_EQ(alerts.shown, (std::vector<HeadlessAlerts::Alert>{{"", "Field too long", "OK"}}));
  EXPECT_EQ(alerts.beeps, 1);

  MemoryBundle bundle;
  bundle.identifier = "com.korvane.vq.q27.pde.Features";
  HeadlessHelpViewer viewer;
  EXPECT_EQ(viewer.RegisterBook(bundle), 0);
  EXPECT_EQ(viewer.OpenPage("Book", "Features.htm", ""), 0);
  EXPECT_EQ(viewer.registered, (std::vector<std::string>{"com.korvane.vq.q27.pde.Features"}));
  EXPECT_EQ(viewer.opened, (std::vector<HeadlessHelpViewer::Request>{{"Book", "Features.htm", ""}}));

  HeadlessFonts fonts;
  // The expected 22 and 10 fix how two single-byte characters and one three-byte UTF-8 character
  // add up at size 10, with the height equal to the size.
  const TextExtent ab = fonts.Measure("Courier", 10, "ab\xE6\x97\xA5");  // two narrow, one wide
  EXPECT_DOUBLE_EQ(ab.width, 22);
  EXPECT_DOUBLE_EQ(ab.height, 10);
  // Once available is filled, only the names in it count, and a font outside it measures as zero
  // width.
  fonts.available = {"Courier"};
  EXPECT_TRUE(fonts.IsAvailable("Courier"));
  EXPECT_FALSE(fonts.IsAvailable("Gothic"));
  EXPECT_DOUBLE_EQ(fonts.Measure("Gothic", 10, "ab").width, 0);
}

// The table named "" answers both for "" and for "Localizable". A missing key or an unknown table
// gives no value at all rather than an empty string.
TEST(HeadlessServicesTest, BundleTablesAndResources) {
  MemoryBundle bundle;
  bundle.tables[""]["PDE Title"] = "Features";
  bundle.tables["Localizable2"]["PDE Title"] = "Features 2";
  bundle.resources.insert("Help/Features.htm");
  EXPECT_EQ(bundle.Localized("PDE Title", ""), "Features");
  EXPECT_EQ(bundle.Localized("PDE Title", "Localizable"), "Features");
  EXPECT_EQ(bundle.Localized("PDE Title", "Localizable2"), "Features 2");
  EXPECT_FALSE(bundle.Localized("Missing", "").has_value());
  EXPECT_FALSE(bundle.Localized("PDE Title", "Localizable3").has_value());
  // The folder, name and extension given separately match the single inserted path
  // "Help/Features.htm"; another name in the same folder does not.
  EXPECT_TRUE(bundle.HasResource("Help", "Features", "htm"));
  EXPECT_FALSE(bundle.HasResource("Help", "Other", "htm"));
}

// Both platforms hand out a services record whose pointers are the very objects the platform owns,
// so a change made through either one reaches the same store.
TEST(PlatformTest, RecordsPointAtTheOwnedServices) {
  const auto headless = Platform::Headless();
  const PlatformServices& s = headless->Services();
  EXPECT_EQ(s.preferences, headless->preferences.get());
  EXPECT_NE(s.identity, nullptr);
  // The headless version and the host version both report kOsVersionNewest, while
  // FixedSystemVersion returns the value it was built with, here 0x1094.
  EXPECT_EQ(s.systemVersion->Value(), kOsVersionNewest);
  const auto linux = Platform::Linux();
  EXPECT_EQ(linux->Services().preferences, linux->preferences.get());
  EXPECT_EQ(linux->Services().identity, linux->identity.get());
  EXPECT_EQ(HostSystemVersion().Value(), kOsVersionNewest);
  EXPECT_EQ(FixedSystemVersion(0x1094).Value(), 0x1094);
}

}  // namespace
}  // namespace kq::pde
