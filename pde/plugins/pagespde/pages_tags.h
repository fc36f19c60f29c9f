// Widget tags and fixed names of the special pages panel, its editors and
// the paper selection's menu.
#pragma once

namespace kq::pde::pagespde {

inline constexpr const char* kVariantAttribute = "QZXSpecialPagesSettings";

enum Tag : int {
  // Main panel.
  kAddCoversButton = 100,
  kAddInsertsButton = 101,
  kAddExceptionsButton = 102,
  kSummaryTitle = 103,
  kSummary = 104,
  kEditButton = 105,
  kDeleteButton = 106,
  kDeleteAllButton = 107,
  kUndoButton = 108,
  kUpButton = 109,
  kDownButton = 110,
  kCoversIcon = 111,
  kInsertsIcon = 112,
  kExceptionsIcon = 113,
  kVersionText = 114,
  kHelpButton = 115,

  // Covers editor.
  kCoversOption = 200,
  kCoversOptionTitle = 201,
  kFrontPaperView = 202,
  kFrontPaperViewTitle = 203,
  kFrontPaper = 204,
  kFrontPrinting = 205,
  kFrontPrintingTitle = 206,
  kBackPaperView = 207,
  kBackPaperViewTitle = 208,
  kBackPaper = 209,
  kBackPrinting = 210,
  kBackPrintingTitle = 211,
  kCoversJobView = 212,
  kCoversJobViewTitle = 213,
  kCoversHelp = 214,
  kCoversRestore = 215,
  kCoversCancel = 216,
  kCoversOK = 217,

  // Exceptions editor.
  kExceptPages = 301,
  kExceptPaper = 302,
  kExceptPaperView = 303,
  kExceptTwoSided = 304,
  kExceptJobView = 305,
  kExceptPagesTitle = 306,
  kExceptPagesRule = 307,
  kExceptPaperViewTitle = 308,
  kExceptTwoSidedTitle = 309,
  kExceptJobViewTitle = 310,
  kExceptHelp = 316,
  kExceptRestore = 317,
  kExceptCancel = 318,
  kExceptOK = 319,

  // Inserted-sheets editor.
  kInsertOption = 3201,
  kInsertQuantity = 3202,
  kInsertQuantityStepper = 3203,
  kInsertPages = 3204,
  kInsertPaper = 3205,
  kInsertPaperView = 3206,
  kInsertJobView = 3207,
  kInsertOptionTitle = 3208,
  kInsertQuantityTitle = 3209,
  kInsertPagesTitle = 3210,
  kInsertPagesRule = 3211,
  kInsertPaperViewTitle = 3212,
  kInsertHelp = 3213,
  kInsertRestore = 3214,
  kInsertCancel = 3215,
  kInsertOK = 3216,

  // Custom-size window: unit radios, then per unit the width field and
  // stepper and the length field and stepper.
  kCustomMillimetres = 5301,
  kCustomInches = 5302,
  kCustomMmWidth = 5311,
  kCustomMmWidthStepper = 5312,
  kCustomMmLength = 5313,
  kCustomMmLengthStepper = 5314,
  kCustomInWidth = 5321,
  kCustomInWidthStepper = 5322,
  kCustomInLength = 5323,
  kCustomInLengthStepper = 5324,
  kCustomHelp = 5391,
  kCustomRestore = 5392,
  kCustomCancel = 5393,
  kCustomOK = 5394,

  // Advanced paper window.
  kAdvSize = 5401,
  kAdvColor = 5402,
  kAdvType = 5403,
  kAdvPaperView = 5404,
  kAdvSizeTitle = 5411,
  kAdvColorTitle = 5412,
  kAdvTypeTitle = 5413,
  kAdvPaperViewTitle = 5414,
  kAdvHelp = 5491,
  kAdvRestore = 5492,
  kAdvCancel = 5493,
  kAdvOK = 5494,
};

// Item tags of the paper selection's sub-menus: the base is the sub-menu's
// "No change" item, base + 1 + position the PPD choice at that position.
inline constexpr int kSizeMenuBase = 2000;
inline constexpr int kColorMenuBase = 3000;
inline constexpr int kTypeMenuBase = 4000;

}  // namespace kq::pde::pagespde
