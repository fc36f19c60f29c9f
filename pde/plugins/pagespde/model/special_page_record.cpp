/*
 * Derives a special-page record's page text and tells front covers, back covers and inserts placed
 * before the first page apart, all from its type and page fields.
 */
#include "pde/plugins/pagespde/model/special_page_record.h"

namespace kq::pde::pagespde {

std::string PageText(const SpecialPageRecord& record) {
  std::string text = std::to_string(record.page);
  // Only an exception whose last page differs gets a range: page 3 to 7 gives "3-7", a single page
  // 3 gives "3".
  if (record.type == SpecialPageKind::Exception && record.lastPage != record.page) {
    text += '-';
    text += std::to_string(record.lastPage);
  }
  return text;
}

bool IsFrontCover(const SpecialPageRecord& record) {
  return record.type == SpecialPageKind::Cover && record.page == kFrontCover;
}

bool IsBackCover(const SpecialPageRecord& record) {
  return record.type == SpecialPageKind::Cover && record.page == kBackCover;
}

bool IsBeforeFirstPage(const SpecialPageRecord& record) {
  // Either the before-first-page option or page 0 counts, so an insert after page 0 is also
  // treated as before the first page.
  return record.type == SpecialPageKind::Insert && (record.insertoption == kInsertBeforeFirstPage || record.page == 0);
}

}  // namespace kq::pde::pagespde
