// The panel variant named by the PPD's QZXImageOptionsSettings attribute:
// "variant-helpsuffix", the layout and help page it selects, and its
// panel type.
#pragma once
#include <cups/ppd.h>

#include <optional>
#include <string>

#include "pde/platform/bundle.h"

namespace kq::pde::imagepde {

struct ImageVariant {
  std::string name;        // "Default02"
  std::string helpSuffix;  // "00"
  // "QZGraphics_" + name: the interface description.
  std::string LayoutName() const { return "QZGraphics_" + name; }
  // "Graphics_" + help suffix: the panel's help page (without ".htm").
  std::string HelpPage() const { return "Graphics_" + helpSuffix; }
  // Default00 to Default03 and Tesmo00 give 0 to 4; any other name 0.
  int PanelType() const;
};

// The variant of `ppd`, or nothing without the attribute.
std::optional<ImageVariant> ImageVariantOf(ppd_file_t* ppd);

// True when `bundle` holds the variant's layout and help page.
bool VariantAvailable(const Bundle& bundle, const ImageVariant& variant);

}  // namespace kq::pde::imagepde
