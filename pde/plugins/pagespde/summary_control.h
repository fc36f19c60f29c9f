// The summary of the special pages panel: a table of three columns (pages,
// kind, setup) over the record list, with the selection kept in the
// records' marks, front and back covers selected together, moving,
// deletion and the double-click that opens an editor.
#pragma once
#include <string>
#include <vector>

#include "pde/framework/controls/table_control.h"
#include "pde/plugins/pagespde/model/special_page_list.h"

namespace kq::pde::pagespde {

class SpecialPagesPDEkvq27;

// What the last button of the panel started: nothing, adding, editing.
enum SummaryStatus : int { kSummaryIdle = 0, kSummaryAdding = 1, kSummaryEditing = 2 };

class SPSummaryScrollViewCtrl : public TableControlEMF {
 public:
  void Create(api::Widget* widget, SpecialPagesPDEkvq27* panel);

  const SpecialPageList& List() const { return list_; }
  // Replaces the list (a restore, an undo), keeping the marks it carries.
  void SetList(SpecialPageList list) { list_ = std::move(list); }
  // An editor's OK: the records of its kind become `batch`.
  void updateRequest(SpecialPageKind kind, std::vector<SpecialPageRecord> batch);
  // Removes the sheets inserted before the first page.
  void doDelectBeforePageOne();

  int Status() const { return status_; }
  void SetStatus(int status) { status_ = status; }

  // Rows from the records, the marked records selected again (status 1
  // only), then the panel's buttons.
  void upDateView();
  // Positions of the records marked selected, ascending.
  std::vector<size_t> SelectedIndexes() const;
  std::vector<SpecialPageRecord> SelectedRecords() const;

  void deleteCurrentSelectedItem();
  void deleteAllItem();
  void upSelectedItems();
  void downSelectedItems();

  // The user changed the selection: covers pair up, marks follow.
  bool UIEventHandler() override;
  bool DoubleClickHandler() override;

 private:
  std::vector<SpecialPageRecord> Records() const { return list_.records(); }
  void MarkSelection(const std::vector<int>& rows);
  std::string SetupText(const SpecialPageRecord& r) const;
  std::string PageText(const SpecialPageRecord& r) const;

  SpecialPagesPDEkvq27* panel_ = nullptr;
  SpecialPageList list_;
  int status_ = kSummaryIdle;
};

}  // namespace kq::pde::pagespde
