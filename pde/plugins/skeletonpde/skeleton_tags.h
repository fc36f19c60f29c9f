// Widget tags and fixed names of the skeleton panel. The tags are the
// numbers of its layout (bundle/Interface/Skeleton.ui).
#pragma once
#include "pde/api/panel_kinds.h"

namespace kq::pde::skeletonpde {

// A kind of its own: it comes after the driver's panels in print order.
inline constexpr const char* kSkeletonKind = KQ_PANEL_KIND("SkeletonKind");

// The PPD attribute that offers the panel: `*QZXSkeletonSettings: "True"`.
inline constexpr const char* kPanelAttribute = "QZXSkeletonSettings";

// The PPD option of the panel's list.
inline constexpr const char* kChoiceKeyword = "QZSkeletonChoice";

enum Tag : int {
  kChoice = 101,
  kCheck = 102,
  kVersion = 103,
  kRestoreButton = 104,
  kHelpButton = 105,
  kChoiceTitle = 201,
};

}  // namespace kq::pde::skeletonpde
