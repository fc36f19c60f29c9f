/*
 * Reads the panel variant from the PPD attribute, maps its name to a panel type, and checks that
 * the bundle holds the variant's layout and help page before they are looked up.
 */
#include "variant.h"

#include "image_tags.h"
#include "pde/framework/util/help.h"

namespace kq::pde::imagepde {
namespace {

constexpr const char* kPanelTypeNames[] = {"Default00", "Default01", "Default02", "Default03", "Tesmo00"};

// A resource name part that stays inside its folder.
bool SafeName(std::string_view name) {
  // An empty part would give the bare names "QZGraphics_" or "Graphics_".
  if (name.empty()) return false;
  for (char c : name) {
    // Path separators and control characters are rejected; ".." is checked below.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return name.find("..") == std::string_view::npos;
}

}  // namespace

int ImageVariant::PanelType() const {
  for (int i = 0; i < static_cast<int>(std::size(kPanelTypeNames)); ++i) {
    if (name == kPanelTypeNames[i]) return i;
  }
  // Unknown names give 0, the same as Default00.
  return 0;
}

std::optional<ImageVariant> ImageVariantOf(ppd_file_t* ppd) {
  if (ppd == nullptr) return std::nullopt;
  const ppd_attr_t* attr = ppdFindAttr(ppd, kVariantAttribute, nullptr);
  if (attr == nullptr || attr->value == nullptr) return std::nullopt;
  ImageVariant v;
  // GetAppResourceName takes parts 0 and 1 of the attribute value.
  v.name = GetAppResourceName(attr->value, 0);
  v.helpSuffix = GetAppResourceName(attr->value, 1);
  return v;
}

bool VariantAvailable(const Bundle& bundle, const ImageVariant& variant) {
  // Both parts are checked before they are put into resource names.
  if (!SafeName(variant.name) || !SafeName(variant.helpSuffix)) return false;
  return bundle.HasResource("Interface", variant.LayoutName(), "ui") &&
         bundle.HasResource("Help", variant.HelpPage(), "htm");
}

}  // namespace kq::pde::imagepde
