#include "pde/plugins/pagespde/model/page_list_parser.h"

#include <bitset>
#include <cstdint>
#include <optional>

#include "pde/plugins/pagespde/model/decimal.h"

namespace kq::pde::pagespde {
namespace {

struct PageListMessages {
  SpecialPageKind editor;
  const char* generic;
  const char* tooMany;
  const char* descending;
};

constexpr PageListMessages kMessages[] = {
    {SpecialPageKind::Insert, "Warning44", "Warning47", "Warning49"},
    {SpecialPageKind::Exception, "Warning46", "Warning48", "Warning50"},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Keeps digits and hyphens, turns a blank between two numbers into a comma,
// drops other blanks and every comma that does not follow a digit or a
// hyphen, and ends the list with a comma. None when the text holds any other
// character.
std::optional<std::string> Normalise(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (IsDigit(c)) {
      if (blank && !out.empty() && IsDigit(out.back())) out += ',';
      out += c;
    } else if (c == '-') {
      out += c;
    } else if (c == ',') {
      if (!out.empty() && out.back() != ',') out += c;
    } else {
      return std::nullopt;
    }
    blank = false;
  }
  if (!out.empty() && out.back() != ',') out += ',';
  return out;
}

struct PageRange {
  int first;
  int last;
};

// The entries between the commas of a normalised list.
std::vector<std::string_view> SplitEntries(std::string_view list) {
  std::vector<std::string_view> entries;
  for (size_t start = 0, comma; (comma = list.find(',', start)) != std::string_view::npos; start = comma + 1) {
    entries.push_back(list.substr(start, comma - start));
  }
  return entries;
}

// One entry: a page, or a range with a hyphen; a missing first page is 1, a
// missing last page the highest page.
PageListError ReadEntry(std::string_view entry, int minPage, PageRange* range) {
  const size_t hyphen = entry.find('-');
  if (hyphen != std::string_view::npos && entry.find('-', hyphen + 1) != std::string_view::npos) {
    return PageListError::Generic;
  }
  const auto page = [&](std::string_view digits, int absent) -> std::optional<int> {
    if (digits.empty()) return absent;
    const std::optional<int> value = ParseDecimal(digits);
    if (!value || *value < minPage || *value > kMaxPage) return std::nullopt;
    return value;
  };
  const std::optional<int> first = page(entry.substr(0, hyphen), 1);
  const std::optional<int> last =
      hyphen == std::string_view::npos ? first : page(entry.substr(hyphen + 1), kMaxPage);
  if (!first || !last) return PageListError::Generic;
  if (*last < *first) return PageListError::Descending;
  *range = {*first, *last};
  return PageListError::None;
}

// Reads the text into its entries; `result` gets the arranged text or the
// error.
std::vector<PageRange> ReadRanges(std::string_view text, int minPage, size_t maxEntries, PageListResult* result) {
  const std::optional<std::string> list = text.empty() ? std::nullopt : Normalise(text);
  if (!list) {
    result->error = PageListError::Generic;
    return {};
  }
  result->arranged = list->empty() ? std::string() : list->substr(0, list->size() - 1);
  const std::vector<std::string_view> entries = SplitEntries(*list);
  if (entries.size() > maxEntries) {
    result->error = PageListError::TooMany;
    return {};
  }
  std::vector<PageRange> ranges(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    result->error = ReadEntry(entries[i], minPage, &ranges[i]);
    if (result->error != PageListError::None) return {};
  }
  return ranges;
}

}  // namespace

const char* PageListMessage(SpecialPageKind editor, PageListError error) {
  for (const PageListMessages& m : kMessages) {
    if (m.editor != editor) continue;
    switch (error) {
      case PageListError::None: return nullptr;
      case PageListError::Generic: return m.generic;
      case PageListError::TooMany: return m.tooMany;
      case PageListError::Descending: return m.descending;
    }
  }
  return nullptr;
}

PageListResult ValidateInsertPageList(std::string_view text, const InsertListContext& context) {
  PageListResult result;
  const std::vector<PageRange> ranges = ReadRanges(text, kMinInsertPage, SIZE_MAX, &result);
  if (result.error != PageListError::None) return result;
  // Count the sheets before making them: a typed range may be far too long.
  int64_t sheets = static_cast<int64_t>(context.existingSheets) - (context.editingOne ? 1 : 0);
  for (const PageRange& r : ranges) {
    sheets += int64_t{r.last} - r.first + 1 - (context.hasFrontCover && r.first == 0 ? 1 : 0);
  }
  if (sheets > static_cast<int64_t>(kMaxInsertRecords)) {
    result.error = PageListError::TooMany;
    return result;
  }
  for (const PageRange& r : ranges) {
    for (int page = r.first; page <= r.last; ++page) {
      if (page != 0 || !context.hasFrontCover) result.pages.push_back(page);
    }
  }
  return result;
}

PageListResult ValidateExceptionPageList(std::string_view text) {
  PageListResult result;
  const std::vector<PageRange> ranges = ReadRanges(text, kMinExceptionPage, kMaxExceptionEntries, &result);
  if (result.error != PageListError::None) return result;
  if (ranges.empty()) {
    result.error = PageListError::Generic;
    return result;
  }
  std::bitset<kMaxPage + 1> chosen;
  for (const PageRange& r : ranges) {
    for (int page = r.first; page <= r.last; ++page) chosen.set(static_cast<size_t>(page));
  }
  for (int page = kMinExceptionPage; page <= kMaxPage; ++page) {
    if (chosen.test(static_cast<size_t>(page))) result.pages.push_back(page);
  }
  return result;
}

}  // namespace kq::pde::pagespde
