// The page lists the user types in the inserted-sheets and exceptions
// editors: numbers and ranges separated by commas or blanks, with their
// limits, and the message each failure shows.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pde/plugins/pagespde/model/special_page_record.h"

namespace kq::pde::pagespde {

enum class PageListError {
  None,
  Generic,     // empty, a letter or other character, a page out of range, two hyphens
  TooMany,     // more entries or sheets than the list may hold
  Descending,  // a range whose last page is before its first
};

// The localisation key of the message an editor shows for an error
// (kind Insert or Exception); nullptr for None or another kind.
const char* PageListMessage(SpecialPageKind editor, PageListError error);

struct PageListResult {
  PageListError error = PageListError::None;
  // Inserted sheets: every page of every entry, in the order typed.
  // Exceptions: the pages, ascending, each once.
  std::vector<int> pages;
  // The list as read: blanks between numbers as commas, stray commas gone.
  std::string arranged;
};

// What the inserted-sheets editor knows when it reads its list.
struct InsertListContext {
  size_t existingSheets = 0;  // inserted sheets in the editor's records
  bool editingOne = false;    // an existing sheet is being changed
  bool hasFrontCover = false;
};

// ValidatePageList: of the inserted-sheets editor (pages 0 to 65000; an
// empty list is accepted with no pages; page 0 is left out while there is a
// front cover; at most 250 sheets with those already there), and of the
// exceptions editor (pages 1 to 65000; at most 250 entries).
PageListResult ValidateInsertPageList(std::string_view text, const InsertListContext& context);
PageListResult ValidateExceptionPageList(std::string_view text);

}  // namespace kq::pde::pagespde
