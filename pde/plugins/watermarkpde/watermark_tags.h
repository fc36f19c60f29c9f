// Widget tags and fixed names of the watermark panel and its editor window.
#pragma once

namespace kq::pde::watermarkpde {

inline constexpr const char* kVariantAttribute = "QZXWatermarkSettings";
// The variant that offers picture watermarks (product type 1).
inline constexpr const char* kPictureVariant = "Default01";

enum PanelTag : int {
  kListTitle = 1001,
  kOptionTitle = 1002,
  kWatermarkList = 1003,
  kEditButton = 1004,
  kDeleteButton = 1005,
  kNewButton = 1006,
  kRestoreButton = 1007,
  kOptionList = 1008,
  kOnlyFirstCheck = 1009,
  kHelpButton = 1010,
  kVersionText = 1011,
};

enum EditorTag : int {
  kTextRadio = 1001,
  kTextField = 1002,
  kColorWell = 1003,
  kTextTitle = 1004,
  kPictureRadio = 1005,
  kPictureName = 1006,
  kChooseFileButton = 1007,
  kAngleTitle = 1008,
  kAngleSlider = 1009,
  kAngleField = 1010,
  kAngleArrows = 1011,
  kDensityTitle = 1012,
  kDensitySlider = 1013,
  kDensityField = 1014,
  kDensityArrows = 1015,
  kScaleTitle = 1016,
  kScaleSlider = 1017,
  kScaleField = 1018,
  kScaleArrows = 1019,
  kHPositionTitle = 1020,
  kVPositionTitle = 1021,
  kHInchField = 1022,
  kHInchArrows = 1023,
  kUnitTitle = 1024,
  kVInchField = 1025,
  kVInchArrows = 1026,
  kInchRadio = 1027,
  kMmRadio = 1028,
  kCenterButton = 1029,
  kEditorOK = 1030,
  kEditorCancel = 1031,
  kEditorHelp = 1032,
  kPreview = 1033,
  kAngleGraduation = 1040,  // five labels, 1040 to 1044
  kScaleGraduation = 1050,  // five labels, 1050 to 1054
  kHMmField = 1122,
  kHMmArrows = 1123,
  kVMmField = 1125,
  kVMmArrows = 1126,
  kFontTitle = 1201,
  kFontList = 1202,
  kSizeTitle = 1203,
  kSizeField = 1204,
  kSizeArrows = 1205,
  kNameField = 2000,
  kNameTitle = 2001,
};

}  // namespace kq::pde::watermarkpde
