// Widget tags and fixed names of the printing features panel and its
// windows. Tags the layout gives are the numbers of
// bundle/Interface/QZPrintFeatures.ui; the rows of the group box are made
// at run time with the tags below.
#pragma once

namespace kq::pde::featurespde {

// The PPD attribute that offers the panel and names its product mode.
inline constexpr const char* kModeAttribute = "QZXFeaturesSettings";
// The bundle resources: layout, keyword lists.
inline constexpr const char* kInterfaceName = "QZPrintFeatures";
inline constexpr const char* kListsFolder = "Lists";
inline constexpr const char* kSupportListName = "PMPPDKeysSupported";

enum Tag : int {
  // Panel, from the layout.
  kNoGenericWarning = 96,  // label: why the PPD's own groups are empty
  kGroupBox = 97,
  kGroupListTitle = 99,
  kGroupList = 100,
  // Built-in rows (made at run time).
  kTabMarginButton = 101,
  kSeparatorButton = 102,
  kFrontCoverList = 103,
  kBackCoverList = 104,
  kSeparatorList = 105,
  kBookletMarginCheck = 106,
  kBookletMarginButton = 107,
  kOffsetStackingButton = 108,
  kNumInSeqButton = 111,
  kTrimmingButton = 112,
  kTonerSaverList = 120,
  kTonerReductionField = 121,
  kCoverMediaTypeList = 122,
  kTabMarginCheck = 123,
  kNumInSeqCheck = 124,
  kOffsetStackingList = 125,
  kTrimmingControl = 126,
  // A built-in control's title label: its tag plus this.
  kTitleTagOffset = 2000,
  // Rows of the PPD's own groups: control 1000 + n, its title 3000 + n.
  kGenericControlBase = 1000,
  kGenericTitleBase = 3000,

  // Separator window.
  kSepStatic = 400,
  kSepPageList = 401,
  kSepSideStatic = 402,
  kSepOk = 403,
  kSepCancel = 404,
  kSepDefault = 405,
  kSepHelp = 406,
  // Tab margin window.
  kTabInchLabel = 201,
  kTabInchUnit = 202,
  kTabMMLabel = 203,
  kTabMMUnit = 204,
  kTabInchField = 211,
  kTabInchStepper = 212,
  kTabMMField = 213,
  kTabMMStepper = 214,
  kTabMMRadio = 215,
  kTabInchRadio = 216,
  kTabOk = 217,
  kTabCancel = 218,
  kTabDefault = 219,
  kTabHelp = 220,
  // Booklet margin window.
  kBookInchLabel = 301,
  kBookInchUnit = 302,
  kBookMMLabel = 303,
  kBookMMUnit = 304,
  kBookAutoFit = 310,
  kBookInchField = 311,
  kBookInchStepper = 312,
  kBookMMField = 313,
  kBookMMStepper = 314,
  kBookMMRadio = 315,
  kBookInchRadio = 316,
  kBookOk = 317,
  kBookCancel = 318,
  kBookDefault = 319,
  kBookHelp = 320,
  // Pages per offset window.
  kPagesLabel = 601,
  kPagesField = 602,
  kPagesStepper = 603,
  kPagesOk = 604,
  kPagesCancel = 605,
  kPagesDefault = 606,
  kPagesHelp = 607,
  // Copies per offset window.
  kCopiesLabel = 701,
  kCopiesField = 702,
  kCopiesStepper = 703,
  kCopiesOk = 704,
  kCopiesCancel = 705,
  kCopiesDefault = 706,
  kCopiesHelp = 707,
  // Number in sequence window.
  kNisLabel = 611,
  kNisField = 612,
  kNisStepper = 613,
  kNisHelp = 614,
  kNisDefault = 615,
  kNisCancel = 616,
  kNisOk = 617,
  // Trimming window.
  kTrimInchLabel = 8001,
  kTrimInchUnit = 8002,
  kTrimInchField = 8003,
  kTrimInchStepper = 8004,
  kTrimInchRadio = 8005,
  kTrimMMLabel = 8006,
  kTrimMMUnit = 8007,
  kTrimMMField = 8008,
  kTrimMMStepper = 8009,
  kTrimMMRadio = 8010,
  kTrimOk = 8011,
  kTrimCancel = 8012,
  kTrimDefault = 8013,
  kTrimHelp = 8014,
  // Top-and-lower trimming window: per quantity (height 9001, width 9011,
  // adjustment 9019) eight tags in the order of kQty* below.
  kTopLowerHeight = 9001,
  kTopLowerInchRadio = 9009,
  kTopLowerMMRadio = 9010,
  kTopLowerWidth = 9011,
  kTopLowerAdjust = 9019,
  kTopLowerTitle = 9027,
  kTopLowerOk = 9028,
  kTopLowerCancel = 9029,
  kTopLowerDefault = 9030,
  kTopLowerHelp = 9031,
};

// Offsets inside one quantity of the top-and-lower window.
inline constexpr int kQtyInchLabel = 0;
inline constexpr int kQtyInchUnit = 1;
inline constexpr int kQtyInchField = 2;
inline constexpr int kQtyInchStepper = 3;
inline constexpr int kQtyMMLabel = 4;
inline constexpr int kQtyMMUnit = 5;
inline constexpr int kQtyMMField = 6;
inline constexpr int kQtyMMStepper = 7;

}  // namespace kq::pde::featurespde
