// The panel's keyword lists: what each product mode declares to the dialog,
// the keywords of the built-in groups, the restriction lists, and the two
// lists the bundle holds (the support list and each mode's exclusion list).
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pde/platform/bundle.h"

namespace kq::pde::featurespde {

using KeywordList = std::span<const char* const>;

// The product modes the panel knows.
inline constexpr const char* kModes[] = {"Default00", "Default01", "Default02", "Default03"};

// The keywords the panel declares in `mode`; empty for an unknown mode.
std::vector<std::string> DeclaredKeywords(std::string_view mode);

// Built-in groups.
extern const KeywordList kCoversSeparatorKeys;
extern const KeywordList kLayoutKeys;
extern const KeywordList kTonerSaverKeys;
extern const KeywordList kAdvancedKeys;
// Options whose marked choice decides the tab media flag.
extern const KeywordList kTabMediaCheckKeys;

// Restriction lists: mailbox disables; mailbox, special pages and
// watermark disable and restore the default.
extern const KeywordList kMailboxDisable;
extern const KeywordList kMailboxRestore;
extern const KeywordList kSpecialPagesRestore;
extern const KeywordList kWatermarkRestore;

// A choice the interposer rules out.
struct KeywordChoice {
  const char* keyword;
  const char* choice;
};
extern const std::span<const KeywordChoice> kInterposerExclusions;

bool Contains(KeywordList list, std::string_view keyword);
bool Contains(const std::vector<std::string>& list, std::string_view keyword);

// A keyword list of the bundle ("Lists/<name>.txt", one keyword a line, "#"
// starts a comment); nothing when the bundle lacks it.
std::optional<std::vector<std::string>> ReadBundleList(const Bundle* bundle, std::string_view name);

}  // namespace kq::pde::featurespde
