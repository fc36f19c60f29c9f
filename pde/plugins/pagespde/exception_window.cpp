/*
 * Edits exception pages: a typed page list, a paper selection and a two-sided list. Load fills the
 * controls from the selected exception records and rebuilds addExceptCurrentSetting, a table with
 * one entry per page of every exception. Refresh disables two-sided items that conflict with the
 * paper and redraws the views. OnOK parses the list and merges the paper and sides into a copy of
 * the table. It then drops pages removed from an edited record, joins runs of alike pages into
 * records and sends them to the summary, committing the table only on success.
 */
#include "exception_window.h"

#include <algorithm>

#include "common/ppd/custom_page_size.h"
#include "pages_panel.h"
#include "pages_tags.h"
#include "pde/framework/ppd/xppd.h"
#include "pde/plugins/pagespde/model/page_list_parser.h"
#include "pde/plugins/pagespde/model/paper_choices.h"

namespace kq::pde::pagespde {
namespace {

constexpr const char* kSidesItems[] = {"No Change Option String", "1 Side Print Option String",
                                       "2 Side Print Option String", "2 Side Short Edge Option String"};
// Position of "1 Side Print", the default; position 1 is "no change".
constexpr int kSidesNoChange = 1;
// kSidesNoChange and kSidesDefault are list positions. Records hold twoSidePrint as position minus
// 1, so 1 side is stored as 1 and no change as 0.
constexpr int kSidesDefault = 2;
const ListIniData kSidesIni = {0, kSidesDefault, -1, kSidesItems};
// Indexed by position minus 1. "NULL" goes with no change and is never tested by Refresh, which
// starts at item 2.
constexpr const char* kSidesDuplex[] = {"NULL", "None", "DuplexTumble", "DuplexNoTumble"};

const WindowButtonsData kExceptionButtons = {{kExceptOK, "Special Pages OK Btn"},
                                             {kExceptCancel, "Special Pages CANCEL Btn"},
                                             {kExceptRestore, "Special Pages RESTORE Btn"},
                                             {kExceptHelp, "Help Btn"},
                                             nullptr,
                                             "Help Viewer Title for Special Pages"};

// Returns the field's value when all records agree and `mixed` otherwise; empty input also gives
// `mixed`. For example, page sizes 3, 3, 5 give the mixed value.
template <typename T, typename F>
T Common(const std::vector<SpecialPageRecord>& records, F field, T mixed) {
  for (const SpecialPageRecord& r : records) {
    if (field(r) != field(records.front())) return mixed;
  }
  return records.empty() ? mixed : field(records.front());
}

// Two pages of the table print alike.
bool SamePaper(const SpecialPageRecord& a, const SpecialPageRecord& b) {
  // Compares every printing field, leaving out the page numbers and the selected flag.
  return a.pagesize == b.pagesize && a.width == b.width && a.length == b.length && a.longmeasure == b.longmeasure &&
         a.pagetype == b.pagetype && a.pagecolor == b.pagecolor && a.twoSidePrint == b.twoSidePrint &&
         a.interposer == b.interposer;
}

}  // namespace

void SPAddExceptionWndEMF::Build(InterfaceWindow* window) {
  PopupWinInPanel(window, "Add Exceptions Windows");
  if (window == nullptr) return;
  AddLabel(window, kExceptPagesTitle, "Add Exception Page Define Title");
  pages_ = AddText(window, kExceptPages, &kPageListIni, &kPageListFilter);
  AddLabel(window, kExceptPagesRule, "Add Page Rule Description");
  paper_ = AddPaper(window, kExceptPaper);
  AddLabel(window, kExceptPaperViewTitle, "Add Exception Page View Static Text");
  paperView_ = AddView(window, kExceptPaperView);
  AddLabel(window, kExceptTwoSidedTitle, "Add Exception Two Side Print Static Text");
  twoSided_ = AddList(window, kExceptTwoSided, &kSidesIni);
  twoSided_->onChange = [this] { Refresh(); };
  AddLabel(window, kExceptJobViewTitle, "Job Setting Reference View Title");
  jobView_ = AddView(window, kExceptJobView);
  // Position 0, which Position returns without a control, clamps to 1 and gives "NULL".
  paper_->duplexChoices = [this] {
    const int position = twoSided_->Position();
    return std::vector<std::string>{kSidesDuplex[std::clamp(position, 1, 4) - 1]};
  };
  AddButtons(window, kExceptionButtons, "PagesException");
}

void SPAddExceptionWndEMF::ShowTwoSided(int value) {
  // The no-change item stays visible only while the value is 0. For example, value 1 selects
  // position 2 and hides the no-change item.
  twoSided_->Select(value + 1);
  twoSided_->SetItemHidden(kSidesNoChange, value != 0);
}

void SPAddExceptionWndEMF::Defaults() {
  pages_->Show("");
  paper_->SetDefault();
  // Value 1, which is "1 Side Print".
  ShowTwoSided(kSidesDefault - 1);
  Refresh();
}

void SPAddExceptionWndEMF::Load() {
  SPSummaryScrollViewCtrl* summary = Summary();
  const std::vector<SpecialPageRecord> selected = summary->SelectedRecords();
  std::vector<SpecialPageRecord> exceptions;
  for (const SpecialPageRecord& r : selected) {
    if (r.type == SpecialPageKind::Exception) exceptions.push_back(r);
  }
  ChangeActivedStatus(true);
  // When editing with exceptions selected, the page text joins each record's page text with
  // commas. Paper fields that differ among the records show as kNoChange, "-1" or -1.
  if (summary->Status() == kSummaryEditing && !exceptions.empty()) {
    std::string pages;
    for (const SpecialPageRecord& r : exceptions) pages += (pages.empty() ? "" : ",") + PageText(r);
    pages_->Show(pages);
    SpecialPageRecord shown = exceptions.front();
    shown.pagesize = Common(exceptions, [](const auto& r) { return r.pagesize; }, kNoChange);
    shown.pagecolor = Common(exceptions, [](const auto& r) { return r.pagecolor; }, kNoChange);
    shown.pagetype = Common(exceptions, [](const auto& r) { return r.pagetype; }, kNoChange);
    shown.interposer = Common(exceptions, [](const auto& r) { return r.interposer; }, false);
    shown.width = Common(exceptions, [](const auto& r) { return r.width; }, std::string("-1"));
    shown.length = Common(exceptions, [](const auto& r) { return r.length; }, std::string("-1"));
    shown.longmeasure = Common(exceptions, [](const auto& r) { return r.longmeasure; }, -1);
    paper_->SetValue(PaperValue::Of(shown));
    // Sides are shown only when every record agrees; otherwise the list keeps its current
    // selection.
    const int sides = Common(exceptions, [](const auto& r) { return r.twoSidePrint; }, -1);
    if (sides >= 0) ShowTwoSided(sides);
  } else if (summary->Status() == kSummaryAdding && selected.size() == 1 && exceptions.size() == 1) {
    // Adding with exactly one selection that is an exception copies its paper and sides but leaves
    // the pages empty.
    pages_->Show("");
    paper_->SetValue(PaperValue::Of(exceptions.front()));
    ShowTwoSided(exceptions.front().twoSidePrint);
  } else {
    Defaults();
  }
  // The page table: one entry per page of every exception.
  addExceptCurrentSetting.clear();
  // A record for pages 3 to 5 gives entries 3, 4 and 5, each a one-page copy with its selection
  // cleared. A later record on the same page replaces the earlier entry.
  for (const SpecialPageRecord& r : summary->List().getArrayByType(static_cast<int>(SpecialPageKind::Exception))) {
    for (int page = r.page; page <= r.lastPage; ++page) {
      SpecialPageRecord entry = r;
      entry.page = entry.lastPage = page;
      entry.selected = false;
      addExceptCurrentSetting[page] = entry;
    }
  }
  Refresh();
}

void SPAddExceptionWndEMF::Refresh() {
  ppd_file_t* ppd = GetCurrentPPD();
  // Two-sided items that cannot go with the paper are disabled.
  const PaperValue& p = paper_->Value();
  // The media colour keyword comes from the PPD and is tested alongside page size and media type.
  const std::string color = MediaColorKeywordOf(ppd);
  // Item 1 (no change) is never touched here. Items stay enabled when there is no xppd or when
  // every choice name is empty.
  for (int item = 2; item <= 4; ++item) {
    bool on = true;
    const std::string key = XPPDKey("Duplex", kSidesDuplex[item - 1]);
    for (const auto& [keyword, position] :
         {std::pair{"PageSize", p.size}, std::pair{color.c_str(), p.color}, std::pair{"MediaType", p.type}}) {
      const std::string name = PaperTexts::ChoiceName(ppd, keyword, position);
      if (!name.empty() && Getxppd() != nullptr && IsKeyConstrainedByChoice(ppd, Getxppd(), key, keyword, name.c_str()))
        on = false;
    }
    twoSided_->SetItemEnabled(item, on);
  }
  UpdateConflictsPanelControlFromPPD(ppd);
  ShowText(paperView_, PaperTexts::Description(this, p));
  ShowText(jobView_, PaperTexts::JobDescription(this));
}

bool SPAddExceptionWndEMF::OnOK() {
  SPSummaryScrollViewCtrl* summary = Summary();
  const PageListResult read = ValidateExceptionPageList(pages_->Shown());
  // A too-many error gets the maximum count as its argument, and a generic error gets the lowest
  // and highest page; other errors get no arguments.
  if (read.error != PageListError::None) {
    std::vector<std::string> args;
    if (read.error == PageListError::TooMany) args = {std::to_string(kMaxExceptionEntries)};
    if (read.error == PageListError::Generic) args = {std::to_string(kMinExceptionPage), std::to_string(kMaxPage)};
    Warn(PageListMessage(SpecialPageKind::Exception, read.error), std::move(args));
    return false;
  }
  const bool editing = summary->Status() == kSummaryEditing;
  const std::vector<SpecialPageRecord> selected = summary->SelectedRecords();
  std::vector<int> drop;
  std::vector<int> marks;
  // Editing one exception record marks its pages for removal, and pages named again in the list
  // are taken off below. For example, record 3–5 edited to "3,4" drops page 5.
  if (editing && selected.size() == 1 && selected.front().type == SpecialPageKind::Exception) {
    for (int page = selected.front().page; page <= selected.front().lastPage; ++page) drop.push_back(page);
  }
  // When adding, the pages of the selected exception records are remembered so matching records
  // can be reselected after the merge.
  if (!editing) {
    for (const SpecialPageRecord& r : selected) {
      if (r.type == SpecialPageKind::Exception) marks.push_back(r.page);
    }
  }
  // Working on a copy leaves addExceptCurrentSetting untouched when the count check fails.
  PageTable table = addExceptCurrentSetting;
  PaperValue paper = paper_->Value();
  // Zero-based, so 0 is no change.
  const int sides = twoSided_->Position() - 1;
  // Unless the size equals the PPD's custom size position, width and length become the default
  // custom size in millimetres. When the PPD has no custom size, the size is compared with
  // kNoChange instead.
  if (paper.size != CustomPageSizePosition(GetCurrentPPD()).value_or(kNoChange)) {
    paper.width = kDefaultCustomWidth;
    paper.length = kDefaultCustomLength;
    paper.unit = kUnitMillimetres;
  }
  for (const int page : read.pages) {
    std::erase(drop, page);
    auto it = table.find(page);
    // A page not yet in the table takes the whole paper value and the sides, even when sides is 0.
    if (it == table.end()) {
      SpecialPageRecord entry;
      entry.type = SpecialPageKind::Exception;
      entry.page = entry.lastPage = page;
      entry.twoSidePrint = sides;
      paper.To(entry);
      table[page] = entry;
      continue;
    }
    SpecialPageRecord& entry = it->second;
    // An existing page takes only the parts that are set. It gets the size with any width, length
    // and unit given, the type and colour when not kNoChange, and the interposer flag whenever the
    // paper is set.
    if (paper.IsSet()) {
      if (paper.size != kNoChange) {
        entry.pagesize = paper.size;
        if (paper.width != "-1") entry.width = paper.width;
        if (paper.length != "-1") entry.length = paper.length;
        if (paper.unit != -1) entry.longmeasure = paper.unit;
      }
      if (paper.type != kNoChange) entry.pagetype = paper.type;
      if (paper.color != kNoChange) entry.pagecolor = paper.color;
      entry.interposer = paper.interposer;
    }
    // No change keeps the page's sides.
    if (sides != 0) entry.twoSidePrint = sides;
  }
  // Pages removed from the edited record leave the table.
  for (const int page : drop) table.erase(page);

  // Runs of following pages that print alike become one record.
  std::vector<SpecialPageRecord> records;
  for (const auto& [page, entry] : table) {
    // A page at most 1 past the last record's lastPage with the same paper extends that record.
    // After 3–5, page 6 gives 3–6, while page 8 starts a new record.
    if (!records.empty() && page - records.back().lastPage <= 1 && SamePaper(records.back(), entry)) {
      records.back().lastPage = page;
      continue;
    }
    records.push_back(entry);
  }
  // A record is selected when its first page was a remembered mark, so merged records are
  // reselected only by their first page.
  for (SpecialPageRecord& r : records) r.selected = std::find(marks.begin(), marks.end(), r.page) != marks.end();
  // The limit applies to the records after merging.
  if (records.size() > kMaxExceptionEntries) {
    Warn("Warning48", {std::to_string(kMaxExceptionEntries)});
    return false;
  }
  // Committed only after every check has passed.
  addExceptCurrentSetting = std::move(table);
  panel_->toMakeChange();
  summary->updateRequest(SpecialPageKind::Exception, std::move(records));
  return true;
}

}  // namespace kq::pde::pagespde
