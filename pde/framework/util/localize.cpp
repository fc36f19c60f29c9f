/*
 * Looks up translated strings in a bundle's string tables. Translate rejects a null bundle or an
 * empty key and maps an empty table name to the default table. TranslateOrMark turns a missing
 * entry into the no-translation marker. StringTableNameFromPPD names the table by appending a PPD
 * attribute's value to the default name.
 */
#include "pde/framework/util/localize.h"

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde {

std::optional<std::string> Translate(const Bundle* bundle, std::string_view key, std::string_view table) {
  if (bundle == nullptr || key.empty()) return std::nullopt;
  return bundle->Localized(key, table.empty() ? std::string_view(kDefaultStringTable) : table);
}

std::string TranslateOrMark(const Bundle* bundle, std::string_view key, std::string_view table) {
  std::optional<std::string> text = Translate(bundle, key, table);
  return text ? *text : std::string(kNoTranslation);
}

std::string StringTableNameFromPPD(ppd_file_t* ppd) {
  std::string name = kDefaultStringTable;
  const ppd_attr_t* attr = ppdFindAttr_ALT(ppd, kLocalizableFileIndexAttribute);
  // A missing attribute, or one without a value, leaves the plain default name; a value of "2"
  // gives "Localizable2".
  if (attr != nullptr && attr->value != nullptr) name += attr->value;
  return name;
}

}  // namespace kq::pde
