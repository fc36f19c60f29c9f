#include "variant.h"

#include "pde/framework/util/help.h"
#include "watermark_tags.h"

namespace kq::pde::watermarkpde {

int WatermarkVariant::ProductType() const { return name == kPictureVariant ? 1 : 0; }

std::optional<WatermarkVariant> WatermarkVariantOf(ppd_file_t* ppd) {
  if (ppd == nullptr) return std::nullopt;
  const ppd_attr_t* attr = ppdFindAttr(ppd, kVariantAttribute, nullptr);
  if (attr == nullptr || attr->value == nullptr) return std::nullopt;
  WatermarkVariant v;
  v.name = GetAppResourceName(attr->value, 0);
  v.helpSuffix = GetAppResourceName(attr->value, 1);
  return v;
}

bool VariantAvailable(const Bundle& bundle, const WatermarkVariant& variant) {
  // The bundle takes plain names only: a part that could leave its folder is not found.
  return bundle.HasResource("Interface", variant.LayoutName(), "ui") &&
         bundle.HasResource("Help", variant.PanelHelpPage(), "htm");
}

}  // namespace kq::pde::watermarkpde
