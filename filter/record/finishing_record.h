// The finishing settings of one job and the command tables bound to them.
#pragma once
#include <array>
#include <cstdint>

#include "common/text/fixed_text.h"
#include "filter/pjl/row_binding.h"
#include "filter/pjl/template.h"

namespace kq {

// Values of the switches.
inline constexpr int32_t OptionTabMarginNone = 0;
inline constexpr int32_t OptionTabMargin = 1;
inline constexpr int32_t OptionTrimmerNone = 0;
inline constexpr int32_t OptionTrimmer = 1;
inline constexpr int32_t OptionBookletMarginNone = 0;
inline constexpr int32_t OptionBookletMargin = 1;
inline constexpr int32_t OptionNumInSequenceNone = 0;
inline constexpr int32_t OptionNumInSequence = 1;
inline constexpr int32_t OptionAutoFitNone = 0;
inline constexpr int32_t OptionAutoFit = 1;
// Values of trimmerSelect.
inline constexpr int32_t SelectTrimmerNone = 1;
inline constexpr int32_t SelectTrimmer = 2;
inline constexpr int32_t SelectTrimmerTopLower = 3;
// Values of offsetStacking.
inline constexpr int32_t OptionOffsetStackingNone = 1;
inline constexpr int32_t OptionOffsetStackingEndOfSet = 2;
inline constexpr int32_t OptionOffsetStackingDeviceDeactivation = 3;
inline constexpr int32_t OptionOffsetStackingEndOfSetPage = 4;
inline constexpr int32_t OptionOffsetStackingEndOfSetCopy = 5;
// Values of ejectOptions.
inline constexpr int32_t EjectOptionsOff = 1;
inline constexpr int32_t EjectOptionsDown = 2;
inline constexpr int32_t EjectOptionsUp = 3;
inline constexpr int32_t EjectOptionsDownReverse = 4;
inline constexpr int32_t EjectOptionsUpReverse = 5;
// Value of separatorList that means no separator pages.
inline constexpr int32_t OptionSepratorPagesNone = 1;
// Values of the special-pages media flags.
inline constexpr int32_t specialPagesMediasizeA5 = 1;
inline constexpr int32_t specialPagesMediaTab = 1;

// The finishing settings of one job, in the order they are read. Integers
// are -1 when their key is absent, texts empty.
struct XpjlOptionFeatures {
  int32_t tabMarginSwitch = -1;
  int32_t trimmerSwitch = -1;
  int32_t trimmerSelect = -1;
  int32_t bookletMarginSwitch = -1;
  FixedText<5> tabMarginShift;
  FixedText<5> trimmerCuttingSize;
  FixedText<5> trimmerWidth;
  FixedText<5> trimmerHeight;
  FixedText<5> trimmerAdjust;
  int32_t separatorList = -1;
  FixedText<100> separatorPages;
  int32_t autoFitSwitch = -1;
  FixedText<5> bookletMarginShift;
  int32_t numInSequenceSwitch = -1;
  FixedText<5> numInSequence;
  int32_t offsetStacking = -1;
  FixedText<6> offsetPages;
  FixedText<6> offsetUnits;
  int32_t ejectOptions = -1;
  FixedText<100> media;
  int32_t specialPagesA5 = -1;
  FixedText<100> punchHoles;
  FixedText<100> featuresMediaTab;
  FixedText<100> coilPunchFace;
  int32_t specialPagesMediaTab = -1;
};

inline constexpr int kFeaturesFmtRows = 29;

// FeaturesFmtTable bound to one job's fields.
struct FeaturesTables {
  std::array<BoundRow, kFeaturesFmtRows> rows{};
  PrtFmtEntry FeaturesFmtTable[kFeaturesFmtRows] = {};
  bool bound = false;  // every row bound cleanly
};

}  // namespace kq
