// The panel's list of special pages, kept in page order: the front cover
// first, then inserted sheets and exception ranges by page, the back cover
// last.
#pragma once
#include <cstddef>
#include <vector>

#include "pde/plugins/pagespde/model/special_page_record.h"

namespace kq::pde::pagespde {

// getArrayByType's kind that asks for the whole list.
inline constexpr int kAllKinds = 3;

class SpecialPageList {
 public:
  SpecialPageList() = default;
  // A list holding `records` in the order given (as restored).
  explicit SpecialPageList(std::vector<SpecialPageRecord> records) : records_(std::move(records)) {}

  const std::vector<SpecialPageRecord>& records() const { return records_; }
  size_t allItemCount() const { return records_.size(); }
  // The records of one kind (0, 1 or 2) in list order; kAllKinds gives the
  // whole list, any other kind none.
  std::vector<SpecialPageRecord> getArrayByType(int kind) const;
  size_t CountOf(SpecialPageKind kind) const;
  bool HasFrontCover() const;

  // Merges a batch of records of one kind into the list:
  // - covers: a front cover goes to the start, a back cover to the end;
  //   adding a front cover removes the sheets inserted before the first page;
  // - inserted sheets, taken in page order: each goes before the first
  //   exception whose first page is greater than its page, or before the back
  //   cover, passing over the sheets already there; the rest go to the end.
  //   Sheets before the first page are left out while there is a front cover;
  // - exceptions, taken in order of first page: each goes before the first
  //   inserted sheet after a page at or beyond its first page, or before the
  //   back cover, passing over the exceptions already there; the rest go to
  //   the end.
  // Records of another kind than `kind` in the batch are ignored.
  void addItemByType(SpecialPageKind kind, std::vector<SpecialPageRecord> batch);
  // Removes every record of the kind.
  void deleteAllItemByType(SpecialPageKind kind);
  // Replaces the records of one kind by the batch (an editor's OK).
  void updateRequest(SpecialPageKind kind, std::vector<SpecialPageRecord> batch);
  // Removes every sheet inserted before the first page.
  void doDelectBeforePageOne();
  void deleteAllItem() { records_.clear(); }

 private:
  void AddCovers(const std::vector<SpecialPageRecord>& batch);
  void AddInserts(std::vector<SpecialPageRecord> batch);
  void AddExceptions(std::vector<SpecialPageRecord> batch);

  std::vector<SpecialPageRecord> records_;
};

}  // namespace kq::pde::pagespde
