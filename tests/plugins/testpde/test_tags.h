// Widget tags of the test plug-in's panel and sub-window.
#pragma once

namespace kq::pde::testpde {

inline constexpr const char* kTestPanelKind = "com.korvane.vq.q27.pde.TestKind";
inline constexpr const char* kTestBundleId = "com.korvane.vq.q27.pde.Test";

enum Tag : int {
  kList = 101,
  kCheck = 102,
  kRadioA = 103,
  kRadioB = 104,
  kStepper = 105,
  kText = 106,
  kPassword = 107,
  kStatic = 108,
  kVersion = 109,
  kSetupButton = 110,
  kGroup = 111,
  kHelpButton = 112,

  // One control of each kind beyond the first set.
  kTable = 120,
  kTableInfo = 121,
  kTime = 122,
  kColor = 123,
  kPageList = 124,
  kPagedBox = 125,
  kPageOneCheck = 126,
  kPageTwoStepper = 127,
  kMenu = 128,
  kMenuChoice = 129,
  kAlertButton = 130,
  kAlertAnswer = 131,
  kFileButton = 132,
  kFileName = 133,

  kPpdPopup = 301,
  kPpdCheck = 302,
  kPpdCheckExt = 303,
  kPpdText = 304,
  kPpdStepper = 305,
  kPpdSlider = 306,
  kPpdStatic = 307,
  kPpdPopupTitle = 308,

  kWinList = 201,
  kWinText = 202,
  kWinOK = 203,
  kWinCancel = 204,
  kWinRestore = 205,
};

// Item tags of the pull-down menu (kMenu) and its sub-menus.
enum MenuItemTag : int {
  kMenuPlain = 1001,
  kMenuDisabled = 1003,
  kMenuSizeA4 = 1101,
  kMenuSizeLetter = 1102,
  kMenuMoreA3 = 1201,
  kMenuMoreHidden = 1202,
};

}  // namespace kq::pde::testpde
