// Translations from a plug-in bundle's string tables.
#pragma once
#include <cups/ppd.h>

#include <optional>
#include <string>
#include <string_view>

#include "pde/platform/bundle.h"

namespace kq::pde {

// The text that marks a missing translation.
inline constexpr const char* kNoTranslation = "no translation";

// Name of the default string table.
inline constexpr const char* kDefaultStringTable = "Localizable";

// The PPD attribute whose value selects the string table.
inline constexpr const char* kLocalizableFileIndexAttribute = "QZLocalizableFileIndex";

// Translation of `key` in `table` ("" or "Localizable" for the default
// table), or nothing when the bundle, key or entry is missing.
std::optional<std::string> Translate(const Bundle* bundle, std::string_view key, std::string_view table);

// Translation of `key`, or "no translation" when it is missing.
std::string TranslateOrMark(const Bundle* bundle, std::string_view key, std::string_view table);

// "Localizable" followed by the value of QZLocalizableFileIndex when the
// PPD has that attribute; "Localizable" otherwise.
std::string StringTableNameFromPPD(ppd_file_t* ppd);

}  // namespace kq::pde
