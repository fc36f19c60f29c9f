// PPD marking with acceptance on libcups, and the page format taken from a PPD.
#include "pde/platform/ppd_marker.h"

#include <cups/ppd.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "pde/platform/print_session.h"

namespace kq::pde {
namespace {

// A minimal PPD with Letter and A4 sizes and A4 as the default. Its two UIConstraints lines forbid
// the Manual input slot together with short-edge duplex in both directions.
constexpr const char* kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEST.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test Printer"
*ShortNickName: "Test Printer"
*NickName: "Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea Letter/Letter: "12 12 600 780"
*ImageableArea A4/A4: "12 12 583 830"
*DefaultPaperDimension: A4
*PaperDimension Letter/Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*OpenUI *InputSlot/Paper Source: PickOne
*DefaultInputSlot: Auto
*InputSlot Auto/Auto: ""
*InputSlot Manual/Manual: ""
*CloseUI: *InputSlot
*OpenUI *Duplex/2-Sided: PickOne
*DefaultDuplex: None
*Duplex None/Off: ""
*Duplex DuplexNoTumble/Long Edge: ""
*Duplex DuplexTumble/Short Edge: ""
*CloseUI: *Duplex
*UIConstraints: *InputSlot Manual *Duplex DuplexTumble
*UIConstraints: *Duplex DuplexTumble *InputSlot Manual
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)PPD";

class PpdMarkerTest : public ::testing::Test {
 protected:
  // ppdOpenFile reads from a path, so the text goes into a fresh temporary file. Marking the
  // defaults afterwards starts Duplex at None and PageSize at A4.
  void SetUp() override {
    char path[] = "/tmp/kq_marker_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    path_ = path;
    ASSERT_EQ(write(fd, kPpd, strlen(kPpd)), static_cast<ssize_t>(strlen(kPpd)));
    close(fd);
    ppd_ = ppdOpenFile(path_.c_str());
    ASSERT_NE(ppd_, nullptr) << ppdErrorString(ppdLastError(nullptr));
    ppdMarkDefaults(ppd_);
  }
  // ppd_ is still null when an assertion in SetUp stopped it before the open succeeded.
  void TearDown() override {
    if (ppd_ != nullptr) ppdClose(ppd_);
    unlink(path_.c_str());
  }
  // Returns the name of the choice marked for the keyword, or "" when none is marked.
  std::string Marked(const char* keyword) {
    ppd_choice_t* c = ppdFindMarkedChoice(ppd_, keyword);
    return c != nullptr ? c->choice : "";
  }
  std::string path_;
  ppd_file_t* ppd_ = nullptr;
};

// With only the defaults marked nothing conflicts, so short-edge duplex is accepted and becomes
// the marked choice.
TEST_F(PpdMarkerTest, AcceptsAFreeChoiceAndMarksIt) {
  CupsPpdMarker marker(ppd_);
  EXPECT_TRUE(marker.WillChangePPDOptionKeyValue("Duplex", "DuplexTumble"));
  EXPECT_EQ(Marked("Duplex"), "DuplexTumble");
}

// Once Manual is marked, DuplexTumble would add a conflict, so it is refused, None stays marked
// and ppdConflicts reports 0. DuplexNoTumble is not constrained and is accepted.
TEST_F(PpdMarkerTest, RefusesAChoiceThatAddsAConflictAndKeepsThePreviousOne) {
  CupsPpdMarker marker(ppd_);
  ASSERT_TRUE(marker.WillChangePPDOptionKeyValue("InputSlot", "Manual"));
  EXPECT_FALSE(marker.WillChangePPDOptionKeyValue("Duplex", "DuplexTumble"));
  EXPECT_EQ(Marked("Duplex"), "None");
  EXPECT_EQ(ppdConflicts(ppd_), 0);
  EXPECT_TRUE(marker.WillChangePPDOptionKeyValue("Duplex", "DuplexNoTumble"));
}

// An unknown option or an unknown choice is refused without changing any mark. A marker built on a
// null PPD refuses even a valid choice.
TEST_F(PpdMarkerTest, RefusesUnknownOptionsAndChoices) {
  CupsPpdMarker marker(ppd_);
  EXPECT_FALSE(marker.WillChangePPDOptionKeyValue("NoSuchOption", "x"));
  EXPECT_FALSE(marker.WillChangePPDOptionKeyValue("Duplex", "Sideways"));
  EXPECT_EQ(Marked("Duplex"), "None");
  CupsPpdMarker none(nullptr);
  EXPECT_FALSE(none.WillChangePPDOptionKeyValue("Duplex", "None"));
}

// FromPpd reads the currently marked size: A4 gives 595 by 842 points. After Letter is marked
// through the marker, it gives 612 by 792, in portrait.
TEST_F(PpdMarkerTest, PageFormatFollowsTheMarkedPageSize) {
  PaperRect a4 = HeadlessPageFormat::FromPpd(ppd_).UnadjustedPaperRect();
  EXPECT_DOUBLE_EQ(a4.bottom, 842);
  EXPECT_DOUBLE_EQ(a4.right, 595);
  CupsPpdMarker marker(ppd_);
  ASSERT_TRUE(marker.WillChangePPDOptionKeyValue("PageSize", "Letter"));
  const HeadlessPageFormat letter = HeadlessPageFormat::FromPpd(ppd_);
  EXPECT_DOUBLE_EQ(letter.UnadjustedPaperRect().bottom, 792);
  EXPECT_DOUBLE_EQ(letter.UnadjustedPaperRect().right, 612);
  EXPECT_EQ(letter.Orientation(), kPortrait);
}

}  // namespace
}  // namespace kq::pde
