// The panel kinds of the driver's plug-ins (what each panel's panelKind
// answers) and the order in which the dialog calls the panels when the user
// prints.
#pragma once
#include <cstddef>
#include <iterator>
#include <string_view>

namespace kq::pde::api {

// The prefix every panel kind begins with.
#define KQ_PANEL_KIND(name) "com.korvane.vq.q27.pde." name
inline constexpr std::string_view kPanelKindPrefix = KQ_PANEL_KIND("");

inline constexpr const char* kAccountKind = KQ_PANEL_KIND("AccountKind");
inline constexpr const char* kPrintTypeKind = KQ_PANEL_KIND("PrintTypeKind");
inline constexpr const char* kSpecialPagesKind = KQ_PANEL_KIND("SpecialPagesKind");
inline constexpr const char* kWaterMarkKind = KQ_PANEL_KIND("WaterMarkKind");
inline constexpr const char* kImageOptionsKind = KQ_PANEL_KIND("ImageOptionsKind");
inline constexpr const char* kPrintFeaturesKind = KQ_PANEL_KIND("PrintFeaturesKind");

// The kinds in print order: account and print type, special pages,
// watermark, image options, then features.
inline constexpr const char* kPanelKindsInPrintOrder[] = {kAccountKind,   kPrintTypeKind,    kSpecialPagesKind,
                                                          kWaterMarkKind, kImageOptionsKind, kPrintFeaturesKind};

// Position of `kind` in print order; any other kind comes after them all.
constexpr int PrintOrderRank(std::string_view kind) {
  for (size_t i = 0; i < std::size(kPanelKindsInPrintOrder); ++i) {
    if (kind == kPanelKindsInPrintOrder[i]) return static_cast<int>(i);
  }
  return static_cast<int>(std::size(kPanelKindsInPrintOrder));
}

}  // namespace kq::pde::api
