// The job option snapshot read for the image-quality and device commands and
// the job information block, and the per-job state of the feature mapping.
#pragma once
#include <cstdint>

#include "common/text/fixed_text.h"

namespace kq {

// Size of every text field of the snapshot, terminator included.
inline constexpr size_t kCommentFieldSize = 256;

// Duplex binding edge codes.
inline constexpr int32_t kBindingEdgeNone = 1;
inline constexpr int32_t kBindingEdgeLong = 2;
inline constexpr int32_t kBindingEdgeShort = 3;

// The job options these features read, filled once per job. Texts are empty
// and integers -1 when their option is absent (before the adjustments of the
// reading step).
struct PsOptionComment {
  FixedText<kCommentFieldSize> sides;
  FixedText<kCommentFieldSize> colorMode;
  FixedText<kCommentFieldSize> collate;  // "collate", "nocollate" or empty
  FixedText<kCommentFieldSize> numberUp;
  FixedText<kCommentFieldSize> staple;
  FixedText<kCommentFieldSize> punch;
  FixedText<kCommentFieldSize> punchHoles;
  FixedText<kCommentFieldSize> signature;
  FixedText<kCommentFieldSize> signatureVolume;
  FixedText<kCommentFieldSize> lineWeight;
  FixedText<kCommentFieldSize> tonerSaver;
  FixedText<kCommentFieldSize> tonerReductionRate;
  int32_t duplexBindingEdge = -1;
  int32_t copies = -1;
  int32_t orientation = -1;
  int32_t layoutDirection = -1;
};

// What the feature mapping remembers across the feature comments of one
// decomposition-mode job.
struct FeatureMappingState {
  // The PPD attribute ColorDevice: "True", "False", another value or none.
  enum class Device : uint8_t { NotLookedUp, Colour, Monochrome, Other, Unstated };
  Device device = Device::NotLookedUp;
  int32_t resolution = 0;         // 0, 600 or 1200
  bool defaultsPending = true;    // missing-option defaults not written yet
  bool resolutionPending = true;  // resolution lines not written yet
};

}  // namespace kq
