#include "pde/platform/bundle.h"

namespace kq::pde {

std::optional<std::string> MemoryBundle::Localized(std::string_view key, std::string_view table) const {
  const auto t = tables.find(table == "Localizable" ? std::string_view() : table);
  if (t == tables.end()) return std::nullopt;
  const auto it = t->second.find(key);
  if (it == t->second.end()) return std::nullopt;
  return it->second;
}

bool MemoryBundle::HasResource(std::string_view folder, std::string_view name,
                               std::string_view type) const {
  std::string path(folder);
  path += '/';
  path += name;
  path += '.';
  path += type;
  return resources.find(path) != resources.end();
}

}  // namespace kq::pde
