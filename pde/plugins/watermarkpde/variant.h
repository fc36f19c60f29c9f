// The panel variant named by the PPD's QZXWatermarkSettings attribute:
// "variant-helpsuffix", the layout and help pages it selects, and whether it
// offers picture watermarks.
#pragma once
#include <cups/ppd.h>

#include <optional>
#include <string>

#include "pde/platform/bundle.h"

namespace kq::pde::watermarkpde {

struct WatermarkVariant {
  std::string name;        // "Default01"
  std::string helpSuffix;  // "00"
  std::string LayoutName() const { return "QZWaterMark_" + name; }
  // The panel's help page and the editor's, without ".htm".
  std::string PanelHelpPage() const { return "WatermarkMain_" + helpSuffix; }
  std::string EditorHelpPage() const { return "Watermark_" + helpSuffix; }
  // 1 for the variant that offers pictures, 0 for every other.
  int ProductType() const;
};

// The variant of `ppd`, or nothing without the attribute.
std::optional<WatermarkVariant> WatermarkVariantOf(ppd_file_t* ppd);

// True when `bundle` holds the variant's layout and panel help page.
bool VariantAvailable(const Bundle& bundle, const WatermarkVariant& variant);

}  // namespace kq::pde::watermarkpde
