// Every key the watermark panel reads or writes: the WMARK ticket keys of
// the job's print settings and the preference keys of the watermark store.
#pragma once

namespace kq::pde::watermarkpde {

#define KQ_WMARK_KEY(name) "com.korvane.vq.tqa.printsettings." name

// Ticket keys written by the panel's controls.
inline constexpr char kNameTicket[] = KQ_WMARK_KEY("WMARKNameTicket");
inline constexpr char kOptionsTicket[] = KQ_WMARK_KEY("WMARKOptionsTicket");
inline constexpr char kOnlyFirstTicket[] = KQ_WMARK_KEY("WMARKOnlyFirstTicket");

// Ticket keys of the chosen watermark, in the order they are written.
inline constexpr char kFilePathTicket[] = KQ_WMARK_KEY("WMARKFilePathTicket");
inline constexpr char kTypeTicket[] = KQ_WMARK_KEY("WMARKTypeTicket");
inline constexpr char kColorRTicket[] = KQ_WMARK_KEY("WMARKColorRTicket");
inline constexpr char kColorGTicket[] = KQ_WMARK_KEY("WMARKColorGTicket");
inline constexpr char kColorBTicket[] = KQ_WMARK_KEY("WMARKColorBTicket");
inline constexpr char kColorATicket[] = KQ_WMARK_KEY("WMARKColorATicket");
inline constexpr char kFontSizeTicket[] = KQ_WMARK_KEY("WMARKFontSizeTicket");
inline constexpr char kAngleTicket[] = KQ_WMARK_KEY("WMARKAngleTicket");
inline constexpr char kDensityTicket[] = KQ_WMARK_KEY("WMARKDensityTicket");
inline constexpr char kScaleTicket[] = KQ_WMARK_KEY("WMARKScaleTicket");
inline constexpr char kOrientationTicket[] = KQ_WMARK_KEY("WMARKOrientationTicket");
inline constexpr char kPaperHeightTicket[] = KQ_WMARK_KEY("WMARKPaperHeightTicket");
inline constexpr char kPaperWidthTicket[] = KQ_WMARK_KEY("WMARKPaperWidthTicket");
inline constexpr char kFontTicket[] = KQ_WMARK_KEY("WMARKFontTicket");
inline constexpr char kFontTypeTicket[] = KQ_WMARK_KEY("WMARKFontTypeTicket");
inline constexpr char kTextTicket[] = KQ_WMARK_KEY("WMARKTextTicket");
inline constexpr char kHOffsetTicket[] = KQ_WMARK_KEY("WMARKhOffsetTicket");
inline constexpr char kVOffsetTicket[] = KQ_WMARK_KEY("WMARKvOffsetTicket");
inline constexpr char kWidthTicket[] = KQ_WMARK_KEY("WMARKWidthTicket");
inline constexpr char kHeightTicket[] = KQ_WMARK_KEY("WMARKHeightTicket");

// Remembered value of the first-page-only check box.
inline constexpr char kOnlyFirstReference[] = KQ_WMARK_KEY("WMARKOnlyFirstCboxReference");

// The store's eighteen arrays, one per field of a watermark, each kept under
// the printer's identifier followed by the key.
inline constexpr char kNameArray[] = KQ_WMARK_KEY("WMARKNAMEARRAYReference");
inline constexpr char kTextArray[] = KQ_WMARK_KEY("WMARKTEXTARRAYReference");
inline constexpr char kPathArray[] = KQ_WMARK_KEY("WMARKPATHARRAYReference");
inline constexpr char kTypeArray[] = KQ_WMARK_KEY("WMARKTYPEARRAYReference");
inline constexpr char kRedArray[] = KQ_WMARK_KEY("WMARKREDARRAYReference");
inline constexpr char kGreenArray[] = KQ_WMARK_KEY("WMARKGREENARRAYReference");
inline constexpr char kBlueArray[] = KQ_WMARK_KEY("WMARKBLUEARRAYReference");
inline constexpr char kAlphaArray[] = KQ_WMARK_KEY("WMARKALPHAARRAYReference");
inline constexpr char kFontNameArray[] = KQ_WMARK_KEY("WMARKFONTNAMEARRAYReference");
inline constexpr char kSizeArray[] = KQ_WMARK_KEY("WMARKSIZEARRAYReference");
inline constexpr char kAngleArray[] = KQ_WMARK_KEY("WMARKANGELARRAYReference");
inline constexpr char kDensityArray[] = KQ_WMARK_KEY("WMARKDENSITYARRAYReference");
inline constexpr char kScaleArray[] = KQ_WMARK_KEY("WMARKSCALEARRAYReference");
inline constexpr char kUnitArray[] = KQ_WMARK_KEY("WMARKSIZERADIOARRAYReference");
inline constexpr char kHOffsetInchArray[] = KQ_WMARK_KEY("WMARKHOFFSETARRAYReference");
inline constexpr char kVOffsetInchArray[] = KQ_WMARK_KEY("WMARKVOFFSETARRAYReference");
inline constexpr char kHOffsetMmArray[] = KQ_WMARK_KEY("WMARKHMMOFFSETARRAYReference");
inline constexpr char kVOffsetMmArray[] = KQ_WMARK_KEY("WMARKVMMOFFSETARRAYReference");

#undef KQ_WMARK_KEY

}  // namespace kq::pde::watermarkpde
