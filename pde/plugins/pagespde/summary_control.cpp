/*
 * Turns the special page records into the rows of a three-column table (page text, kind, setup
 * text), each with a tooltip that joins the three. The selection is kept in each record's
 * `selected` mark inside `list_`. User row choices are copied into those marks by MarkSelection,
 * and upDateView rebuilds the rows and reselects the marked ones only while the status is adding;
 * while editing it clears the marks. Deleting and moving work on a copy of the records, rebuild
 * `list_` from it and redraw. The panel's buttons are refreshed after each change.
 */
#include "summary_control.h"

#include <algorithm>
#include <cstring>

#include "pages_panel.h"
#include "paper_selection.h"
#include "pde/framework/util/units.h"
#include "pde/plugins/pagespde/model/paper_choices.h"

namespace kq::pde::pagespde {
namespace {

// The column titles are also string-table keys, and upDateView uses the first one's translation as
// the tooltip prefix.
constexpr const char* kColumns[] = {"Page(s) Title", "Type Title", "Setup Title"};
const TableIniData kSummaryIni = {kColumns};

// Indexed by `static_cast<int>(r.type)` in upDateView, so the order must follow the integer values
// of the SpecialPageKind enumerators.
constexpr const char* kKindKeys[] = {"Cover String", "Insert String", "Exception String"};
// Indexed by a cover's `printingoptions`, so the order must follow those values.
constexpr const char* kPrintingKeys[] = {"Blank or Pre-Printed String", "Print On Side One String",
                                         "Print On Side Two String", "Print On Both Sides String"};
// Indexed by an exception's `twoSidePrint`, so the order must follow those values.
constexpr const char* kSidesKeys[] = {"No Change Option String", "1 Side Print Option String",
                                      "2 Side Print Option String", "2 Side Short Edge Option String"};

// A negative or too large index yields an empty key instead of reading past the array; for
// example, index 4 into the four `kSidesKeys` returns "".
template <size_t N>
const char* KeyAt(const char* const (&keys)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? keys[index] : "";
}

// A number without a decimal point gets ".0".
std::string WithDecimal(std::string text) {
  // For example, "210" becomes "210.0", while "8.5" is returned unchanged.
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace

void SPSummaryScrollViewCtrl::Create(api::Widget* widget, SpecialPagesPDEkvq27* panel) {
  TableControlEMF::CreateControl(widget, &kSummaryIni, nullptr, nullptr, PreferenceScope::CurrentUser);
  // Kept for the button refresh and the double-click edit; every use checks it for null first.
  panel_ = panel;
}

void SPSummaryScrollViewCtrl::updateRequest(SpecialPageKind kind, std::vector<SpecialPageRecord> batch) {
  // Redrawn at once, so the new batch's rows and marks show.
  list_.updateRequest(kind, std::move(batch));
  upDateView();
}

void SPSummaryScrollViewCtrl::doDelectBeforePageOne() { list_.doDelectBeforePageOne(); }

std::string SPSummaryScrollViewCtrl::PageText(const SpecialPageRecord& r) const {
  // Covers show front or back instead of page numbers, and sheets placed before the first page get
  // their own text; all other records use the namespace-level PageText.
  if (r.type == SpecialPageKind::Cover) return Tr(ctrlParentPanelPtr, IsFrontCover(r) ? "Front String" : "Back String");
  if (IsBeforeFirstPage(r)) return Tr(ctrlParentPanelPtr, "Before Page one String");
  return pagespde::PageText(r);
}

// The first part depends on the kind: the printing choice for covers, the quantity for inserts and
// the sides choice for exceptions. After "; " comes the interposer's name or "size, colour, type".
std::string SPSummaryScrollViewCtrl::SetupText(const SpecialPageRecord& r) const {
  ControlOwner* owner = ctrlParentPanelPtr;
  std::string text;
  switch (r.type) {
    case SpecialPageKind::Cover: text = Tr(owner, KeyAt(kPrintingKeys, r.printingoptions)); break;
    case SpecialPageKind::Insert: {
      const std::string format = Tr(owner, "Quantity String");
      // The first "%d" of the translated format is replaced by the quantity; for example,
      // "Quantity: %d sheets" with 3 gives "Quantity: 3 sheets". Without "%d" the number is
      // appended at the end.
      const size_t mark = format.find("%d");
      text = mark == std::string::npos ? format + std::to_string(r.insertquantity)
                                       : format.substr(0, mark) + std::to_string(r.insertquantity) +
                                             format.substr(mark + 2);
      break;
    }
    case SpecialPageKind::Exception: text = Tr(owner, KeyAt(kSidesKeys, r.twoSidePrint)); break;
  }
  text += "; ";
  // An interposer has no size, colour or type in the text.
  if (r.interposer) return text + PaperTexts::InterposerName(owner);
  ppd_file_t* ppd = owner != nullptr ? owner->GetCurrentPPD() : nullptr;
  std::string size;
  // A custom size shows its own dimensions. Width and length are held in millimetres and converted
  // only for the inch unit; for example, "210" by "297" in millimetres gives "210.0 x 297.0 "
  // followed by the translated millimetre text.
  if (PaperTexts::ChoiceName(ppd, "PageSize", r.pagesize) == "Custom") {
    const bool inches = r.longmeasure == kUnitInches;
    size = inches ? WithDecimal(TransformMillimetreToInchs(r.width)) + " x " +
                        WithDecimal(TransformMillimetreToInchs(r.length)) + " " + Tr(owner, "Custom Size Inch Text")
                  : WithDecimal(r.width) + " x " + WithDecimal(r.length) + " " + Tr(owner, "Custom Size MM Text");
  } else {
    size = PaperTexts::ChoiceTitle(owner, "PageSize", r.pagesize);
  }
  // The colour option's keyword is read from the PPD rather than fixed.
  const std::string colorKeyword = MediaColorKeywordOf(ppd);
  std::string color = PaperTexts::ChoiceTitle(owner, colorKeyword.c_str(), r.pagecolor);
  // Colour or type choices whose names contain "Custom" get the translated field label and ":"
  // before their title.
  if (PaperTexts::ChoiceName(ppd, colorKeyword.c_str(), r.pagecolor).find("Custom") != std::string::npos)
    color = Tr(owner, "Color String") + ":" + color;
  std::string type = PaperTexts::ChoiceTitle(owner, "MediaType", r.pagetype);
  if (PaperTexts::ChoiceName(ppd, "MediaType", r.pagetype).find("Custom") != std::string::npos)
    type = Tr(owner, "Type String") + ":" + type;
  return text + size + ", " + color + ", " + type;
}

void SPSummaryScrollViewCtrl::upDateView() {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> tooltips;
  const std::string pagesTitle = Tr(ctrlParentPanelPtr, kColumns[0]);
  for (const SpecialPageRecord& r : list_.records()) {
    std::vector<std::string> row = {PageText(r), Tr(ctrlParentPanelPtr, kKindKeys[static_cast<int>(r.type)]),
                                    SetupText(r)};
    tooltips.push_back(pagesTitle + " " + row[0] + ";  " + row[1] + ";  " + row[2]);
    rows.push_back(std::move(row));
  }
  SetRows(std::move(rows), std::move(tooltips));
  // The marked records are selected again only after an addition; after
  // an edit the marks are cleared.
  std::vector<int> selected;
  // Records() is a copy. While editing, the cleared marks are written back by rebuilding `list_`
  // from it.
  std::vector<SpecialPageRecord> records = Records();
  for (size_t i = 0; i < records.size(); ++i) {
    if (status_ == kSummaryEditing) records[i].selected = false;
    else if (status_ == kSummaryAdding && records[i].selected) selected.push_back(static_cast<int>(i));
  }
  if (status_ == kSummaryEditing) list_ = SpecialPageList(std::move(records));
  SelectRows(selected);
  if (panel_ != nullptr) panel_->UpdateButtons();
}

std::vector<size_t> SPSummaryScrollViewCtrl::SelectedIndexes() const {
  std::vector<size_t> out;
  for (size_t i = 0; i < list_.records().size(); ++i) {
    if (list_.records()[i].selected) out.push_back(i);
  }
  return out;
}

std::vector<SpecialPageRecord> SPSummaryScrollViewCtrl::SelectedRecords() const {
  std::vector<SpecialPageRecord> out;
  for (const SpecialPageRecord& r : list_.records()) {
    if (r.selected) out.push_back(r);
  }
  return out;
}

void SPSummaryScrollViewCtrl::MarkSelection(const std::vector<int>& rows) {
  // Every mark is cleared first, so only the given rows end up marked; rows outside the list are
  // ignored.
  std::vector<SpecialPageRecord> records = Records();
  for (SpecialPageRecord& r : records) r.selected = false;
  for (const int row : rows) {
    if (row >= 0 && static_cast<size_t>(row) < records.size()) records[static_cast<size_t>(row)].selected = true;
  }
  list_ = SpecialPageList(std::move(records));
}

// The table's rows are used as the start, then widened so that a front cover and a back cover go
// together. For example, with records [front cover, insert, back cover] and only row 0 chosen, row
// 2 is appended; the second test then finds row 0 already present.
bool SPSummaryScrollViewCtrl::UIEventHandler() {
  std::vector<int> rows = SelectedRows();
  const std::vector<SpecialPageRecord>& records = list_.records();
  if (!rows.empty() && !records.empty()) {
    const int last = static_cast<int>(records.size()) - 1;
    // Front and back covers are selected together.
    if (IsFrontCover(records[static_cast<size_t>(rows.front())]) && IsBackCover(records.back()) &&
        rows.back() != last)
      rows.push_back(last);
    if (IsBackCover(records[static_cast<size_t>(rows.back())]) && IsFrontCover(records.front()) && rows.front() != 0)
      rows.insert(rows.begin(), 0);
    SelectRows(rows);
  }
  // Runs even when nothing is selected, so an empty selection clears all marks.
  MarkSelection(rows);
  if (panel_ != nullptr) panel_->UpdateButtons();
  return true;
}

bool SPSummaryScrollViewCtrl::DoubleClickHandler() {
  if (panel_ != nullptr) panel_->EditSelected();
  return true;
}

void SPSummaryScrollViewCtrl::deleteAllItem() {
  list_.deleteAllItem();
  upDateView();
}

void SPSummaryScrollViewCtrl::deleteCurrentSelectedItem() {
  std::vector<SpecialPageRecord> records = Records();
  const std::vector<size_t> selected = SelectedIndexes();
  // When every record is selected the list is simply emptied.
  if (selected.size() == records.size()) {
    records.clear();
  } else {
    // From the last row up; the record that takes a removed one's place is
    // marked, so the selection stays near.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
      // Going from the highest index down keeps the lower indexes valid. For example, with A B C D
      // and rows 1 and 3 selected: erasing 3 leaves A B C and marks C (min(3, 2)); erasing 1
      // leaves A C and marks C (min(1, 1)).
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(*it));
      if (records.empty()) break;
      records[std::min(*it, records.size() - 1)].selected = true;
    }
  }
  list_ = SpecialPageList(std::move(records));
  upDateView();
}

void SPSummaryScrollViewCtrl::upSelectedItems() {
  std::vector<SpecialPageRecord> records = Records();
  // Going in ascending order lets a block of selected rows move up together; for example, with
  // rows 1 and 2 of A B C D selected the result is B C A D. A record at index 0 stays in place.
  for (const size_t i : SelectedIndexes()) {
    if (i > 0) std::swap(records[i - 1], records[i]);
  }
  list_ = SpecialPageList(std::move(records));
  std::vector<int> rows;
  // The marks travel with the swapped records, so the new rows are read back from them. They are
  // reselected after upDateView because that call reselects only while adding.
  for (const size_t i : SelectedIndexes()) rows.push_back(static_cast<int>(i));
  upDateView();
  SelectRows(rows);
  if (panel_ != nullptr) panel_->UpdateButtons();
}

void SPSummaryScrollViewCtrl::downSelectedItems() {
  std::vector<SpecialPageRecord> records = Records();
  const std::vector<size_t> selected = SelectedIndexes();
  // Going in descending order lets a block move down together. A selected last record stays in
  // place.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    if (*it + 1 < records.size()) std::swap(records[*it], records[*it + 1]);
  }
  list_ = SpecialPageList(std::move(records));
  std::vector<int> rows;
  for (const size_t i : SelectedIndexes()) rows.push_back(static_cast<int>(i));
  upDateView();
  SelectRows(rows);
  if (panel_ != nullptr) panel_->UpdateButtons();
}

}  // namespace kq::pde::pagespde
