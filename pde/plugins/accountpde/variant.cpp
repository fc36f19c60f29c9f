/*
 * Reads the panel settings of an accounting plug-in from PPD attributes and checks them against
 * the plug-in bundle. VariantOf turns an attribute value into a variant name and help suffix.
 * VariantAvailable refuses names that could reach outside a resource folder, and otherwise
 * requires both the layout and the help page to exist. The type functions map a variant name to
 * its position in a fixed name table, and that position is the panel type number.
 */
#include "variant.h"

#include <cstring>
#include <iterator>

#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/util/help.h"

namespace kq::pde::accountpde {
namespace {

// The position of each name is its panel type, so reordering or inserting entries changes every
// later type number; both tables must stay in step with the type constants in the header.
constexpr const char* kAccountTypeNames[] = {"Default00", "Default01", "Default02", "Tesmo00",
                                             "Printer00", "Default03", "Default04", "Default05"};
constexpr const char* kPrintTypeNames[] = {"Default00", "Default01", "Default02", "Default03",
                                           "Tesmo00",   "Default04", "Default05"};

// Linear scan with exact, case-sensitive comparison; an unknown name returns 0, the same as the
// first entry. "Tesmo00" gives 3 in the accounting table and 4 in the print type table.
template <size_t N>
int TypeOf(const std::string& name, const char* const (&names)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (name == names[i]) return static_cast<int>(i);
  }
  return 0;
}

// A resource name part that stays inside its folder.
bool SafeName(std::string_view name) {
  // Any "..", even inside a name such as "a..b", is refused, as is an empty name.
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

std::optional<PanelVariant> VariantOf(ppd_file_t* ppd, const char* attribute) {
  const ppd_attr_t* attr = ppd != nullptr ? ppdFindAttr_ALT(ppd, attribute) : nullptr;
  if (attr == nullptr || attr->value == nullptr) return std::nullopt;
  // Part 0 of the attribute value becomes the variant name and part 1 its help suffix.
  return PanelVariant{GetAppResourceName(attr->value, 0), GetAppResourceName(attr->value, 1)};
}

bool CheckLoadCondition(ppd_file_t* ppd, const char* attribute) {
  const ppd_attr_t* attr = ppd != nullptr ? ppdFindAttr_ALT(ppd, attribute) : nullptr;
  // A null PPD or a missing or empty attribute counts as allowed; only the exact, case-sensitive
  // value "False" blocks loading.
  return attr == nullptr || attr->value == nullptr || std::strcmp(attr->value, "False") != 0;
}

int AccountPanelType(const std::string& name) { return TypeOf(name, kAccountTypeNames); }
int PrintTypePanelType(const std::string& name) { return TypeOf(name, kPrintTypeNames); }

bool VariantAvailable(const Bundle& bundle, const PanelVariant& variant, const std::string& layout,
                      const std::string& helpFamily) {
  // Only the variant's two parts are checked here; `layout` and `helpFamily` are used as given.
  if (!SafeName(variant.name) || !SafeName(variant.helpSuffix)) return false;
  return bundle.HasResource("Interface", layout, "ui") &&
         bundle.HasResource("Help", helpFamily + "_" + variant.helpSuffix, "htm");
}

bool IsUtf8Printer(ppd_file_t* ppd) {
  // A null PPD or a missing attribute means not UTF-8; the match is exact and case-sensitive.
  const ppd_attr_t* attr = ppd != nullptr ? ppdFindAttr(ppd, "QZPrinterLanguageEncoding", nullptr) : nullptr;
  return attr != nullptr && attr->value != nullptr && std::strcmp(attr->value, "UTF-8") == 0;
}

}  // namespace kq::pde::accountpde
