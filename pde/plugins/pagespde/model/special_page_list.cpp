/*
 * Keeps the panel's special-page records in one vector and merges each editor's batch into it by
 * kind. Covers are placed directly at the ends. Inserted sheets and exceptions are sorted first,
 * then Merge places them in one pass; each kind stops at records of the other kind and never
 * passes the back cover.
 */
#include "pde/plugins/pagespde/model/special_page_list.h"

#include <algorithm>
#include <iterator>

namespace kq::pde::pagespde {
namespace {

// Inserts the batch records from `next` on, as long as `goesBefore` holds
// for them, at `at`; answers the position after them.
template <typename Pred>
size_t InsertWhile(std::vector<SpecialPageRecord>& list, size_t at, const std::vector<SpecialPageRecord>& batch,
                   size_t& next, Pred goesBefore) {
  while (next < batch.size() && goesBefore(batch[next])) {
    // at and next both advance, so the batch keeps its order and the returned position points at
    // the stop record again, now behind the inserted ones.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at++), batch[next++]);
  }
  return at;
}

// Walks the list once and places the (sorted) batch: at each record that
// `stopsAt` accepts, the batch records that `goesBefore` it are placed in
// front of it; all that remain go before the back cover or at the end.
template <typename Stop, typename Before>
void Merge(std::vector<SpecialPageRecord>& list, const std::vector<SpecialPageRecord>& batch, Stop stopsAt,
           Before goesBefore) {
  size_t next = 0;
  size_t at = 0;
  // Example: with a list of front cover, exception 3, exception 8 and back cover, and sheets 2, 4
  // and 10, sheet 2 goes before exception 3 and sheet 4 before exception 8. The loop then breaks
  // at the back cover, where sheet 10 is inserted.
  for (; at < list.size() && next < batch.size(); ++at) {
    if (IsBackCover(list[at])) break;
    if (!stopsAt(list[at])) continue;
    // This is a copy because inserting may reallocate the vector and move the record at `at`.
    const SpecialPageRecord stop = list[at];
    at = InsertWhile(list, at, batch, next, [&](const SpecialPageRecord& r) { return goesBefore(r, stop); });
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), batch.begin() + static_cast<std::ptrdiff_t>(next),
              batch.end());
}

void KeepKind(std::vector<SpecialPageRecord>& batch, SpecialPageKind kind) {
  std::erase_if(batch, [kind](const SpecialPageRecord& r) { return r.type != kind; });
}

}  // namespace

std::vector<SpecialPageRecord> SpecialPageList::getArrayByType(int kind) const {
  // Any int other than the three kinds and kAllKinds matches no record and gives an empty vector.
  if (kind == kAllKinds) return records_;
  std::vector<SpecialPageRecord> out;
  std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
               [kind](const SpecialPageRecord& r) { return static_cast<int>(r.type) == kind; });
  return out;
}

size_t SpecialPageList::CountOf(SpecialPageKind kind) const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [kind](const SpecialPageRecord& r) { return r.type == kind; }));
}

bool SpecialPageList::HasFrontCover() const { return std::any_of(records_.begin(), records_.end(), IsFrontCover); }

void SpecialPageList::addItemByType(SpecialPageKind kind, std::vector<SpecialPageRecord> batch) {
  KeepKind(batch, kind);
  switch (kind) {
    case SpecialPageKind::Cover: AddCovers(batch); break;
    case SpecialPageKind::Insert: AddInserts(std::move(batch)); break;
    case SpecialPageKind::Exception: AddExceptions(std::move(batch)); break;
  }
}

void SpecialPageList::deleteAllItemByType(SpecialPageKind kind) {
  std::erase_if(records_, [kind](const SpecialPageRecord& r) { return r.type == kind; });
}

void SpecialPageList::updateRequest(SpecialPageKind kind, std::vector<SpecialPageRecord> batch) {
  deleteAllItemByType(kind);
  // Deleting first means an editor's new front cover never sits beside an old one; addItemByType
  // on its own keeps the covers already in the list.
  addItemByType(kind, std::move(batch));
}

void SpecialPageList::doDelectBeforePageOne() { std::erase_if(records_, IsBeforeFirstPage); }

void SpecialPageList::AddCovers(const std::vector<SpecialPageRecord>& batch) {
  for (const SpecialPageRecord& cover : batch) {
    if (IsFrontCover(cover)) {
      doDelectBeforePageOne();
      // Each front cover goes to the very start, so of two front covers in one batch the later one
      // ends up first. A cover that is neither front nor back is dropped.
      records_.insert(records_.begin(), cover);
    } else if (IsBackCover(cover)) {
      records_.push_back(cover);
    }
  }
}

void SpecialPageList::AddInserts(std::vector<SpecialPageRecord> batch) {
  if (HasFrontCover()) std::erase_if(batch, IsBeforeFirstPage);
  // Sheets before the first page first, then by page; sheets of one page
  // keep their order.
  const auto key = [](const SpecialPageRecord& r) { return IsBeforeFirstPage(r) ? -1 : r.page; };
  std::stable_sort(batch.begin(), batch.end(),
                   [&](const SpecialPageRecord& a, const SpecialPageRecord& b) { return key(a) < key(b); });
  Merge(
      records_, batch, [](const SpecialPageRecord& r) { return r.type == SpecialPageKind::Exception; },
      [](const SpecialPageRecord& sheet, const SpecialPageRecord& exception) {
        // A sheet before the first page goes before the first exception met, whatever its page.
        return IsBeforeFirstPage(sheet) || sheet.page < exception.page;
      });
}

void SpecialPageList::AddExceptions(std::vector<SpecialPageRecord> batch) {
  std::stable_sort(batch.begin(), batch.end(),
                   [](const SpecialPageRecord& a, const SpecialPageRecord& b) { return a.page < b.page; });
  Merge(
      records_, batch,
      [](const SpecialPageRecord& r) { return r.type == SpecialPageKind::Insert && !IsBeforeFirstPage(r); },
      [](const SpecialPageRecord& exception, const SpecialPageRecord& sheet) {
        // Example: with sheets at 2 and 6, exception 1 goes before sheet 2 and exception 5 before
        // sheet 6. An exception starting at a sheet's page also goes before that sheet.
        return sheet.page >= exception.page;
      });
}

}  // namespace kq::pde::pagespde
