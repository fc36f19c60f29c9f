/*
 * Runs the inserted-sheets dialog. Build creates the controls and makes the quantity text and the
 * stepper mirror each other. Load fills the controls from the summary's selected insert records,
 * or from defaults. OnOK checks the quantity and the page list, turns them into insert records and
 * hands the whole insert list back to the summary. ApplyOption ties the After/Before choice to the
 * page field through the before_ rule, and Refresh redraws the paper and job descriptions. Build
 * must run before Load, Defaults or OnOK, since they all use the control pointers it sets.
 */
#include "insert_window.h"

#include <algorithm>

#include "common/ppd/custom_page_size.h"
#include "pages_panel.h"
#include "pages_tags.h"
#include "pde/plugins/pagespde/model/decimal.h"
#include "pde/plugins/pagespde/model/page_list_parser.h"

namespace kq::pde::pagespde {
namespace {

// These are the position values passed to Select and compared with Position further down.
enum InsertOption : int { kAfter = 1, kBefore = 2 };
constexpr const char* kOptionItems[] = {"After String", "Before Page one String"};
const ListIniData kOptionIni = {0, kAfter, -1, kOptionItems};

// The quantity field's filter uses this one character range, '0' to '9'.
constexpr InputFilterData kDigits = {1, {{'0', '9'}}};
const TextEditIniData kQuantityIni = {"1", "1", 0, 4};
const TextEditFilterData kQuantityFilter = {{}, kDigits, nullptr};
// The stepper's bounds are kMinInsertQuantity and kMaxInsertQuantity, the same range the quantity
// onChange handler and OnOK check.
const LittleArrayIniData kStepperIni = {0, kMinInsertQuantity, kMinInsertQuantity, kMinInsertQuantity,
                                        kMaxInsertQuantity, 1};

// Tag lists for the two disabling rules made at the end of Build: before_ covers only the page
// field, and multiEdit_ covers both the option and the page field.
constexpr int32_t kPagesOnly[] = {kInsertPages};
constexpr int32_t kOptionAndPages[] = {kInsertOption, kInsertPages};

const WindowButtonsData kInsertButtons = {{kInsertOK, "Special Pages OK Btn"},
                                          {kInsertCancel, "Special Pages CANCEL Btn"},
                                          {kInsertRestore, "Special Pages RESTORE Btn"},
                                          {kInsertHelp, "Help Btn"},
                                          nullptr,
                                          "Help Viewer Title for Special Pages"};

// The value all records share, or `mixed`.
template <typename T, typename F>
T Common(const std::vector<SpecialPageRecord>& records, F field, T mixed) {
  // Every record is compared with the first, and any difference gives `mixed`; for example,
  // quantities 2, 2, 3 give the mixed value 1 that Load passes.
  for (const SpecialPageRecord& r : records) {
    if (field(r) != field(records.front())) return mixed;
  }
  // The loop does nothing on an empty list, so this check returns `mixed` instead of reading
  // front().
  return records.empty() ? mixed : field(records.front());
}

}  // namespace

void SPAddInsertWndEMF::Build(InterfaceWindow* window) {
  PopupWinInPanel(window, "Add Inserts Windows");
  // Every later step needs the window's views, so nothing more is built without one.
  if (window == nullptr) return;
  AddLabel(window, kInsertOptionTitle, "Add Insert Option Define Title");
  option_ = AddList(window, kInsertOption, &kOptionIni);
  // Changing between After and Before re-runs ApplyOption, which empties and locks the page field
  // for Before.
  option_->onChange = [this] { ApplyOption(); };
  AddLabel(window, kInsertQuantityTitle, "Add Insert Quantity Define Title");
  quantity_ = AddText(window, kInsertQuantity, &kQuantityIni, &kQuantityFilter);
  // Typed text moves the stepper only when it parses and lies inside the stepper's bounds; other
  // text leaves the stepper where it is, and OnOK rejects that text later.
  quantity_->onChange = [this] {
    const std::optional<int> n = ParseDecimal(quantity_->Shown());
    if (n && *n >= kMinInsertQuantity && *n <= kMaxInsertQuantity) stepper_->GetControlPtr()->SetIntValue(*n);
  };
  auto stepper = std::make_unique<SPStepperCtrlEMF>();
  stepper->LittleArrayControl(window->ViewWithTag(kInsertQuantityStepper), &kStepperIni, nullptr, nullptr,
                              PreferenceScope::CurrentUser, nullptr);
  // The raw pointer is taken before the move, because `stepper` is empty once ownership passes to
  // RunTimeAddNewControl.
  stepper_ = stepper.get();
  // The stepper writes its value back as text, so the two controls stay in step whichever one the
  // user changes.
  stepper_->onChange = [this] { quantity_->Show(std::to_string(stepper_->GetControlPtr()->IntValue())); };
  RunTimeAddNewControl(std::move(stepper));
  AddLabel(window, kInsertPagesTitle, "Add Insert Page Define Title");
  pages_ = AddText(window, kInsertPages, &kPageListIni, &kPageListFilter);
  AddLabel(window, kInsertPagesRule, "Add Page Rule Description");
  paper_ = AddPaper(window, kInsertPaper);
  AddLabel(window, kInsertPaperViewTitle, "Add Insert Paper View Title");
  paperView_ = AddView(window, kInsertPaperView);
  jobView_ = AddView(window, kInsertJobView);
  AddButtons(window, kInsertButtons, "PagesInsert");
  // before_ disables the page field while Before is chosen; multiEdit_ disables the option and the
  // pages while several inserts are edited at once.
  before_ = AddRule(RuleEffect::Disable, kPagesOnly);
  multiEdit_ = AddRule(RuleEffect::Disable, kOptionAndPages);
}

void SPAddInsertWndEMF::ShowRecord(const SpecialPageRecord& r) {
  // Every option value other than before-first-page shows as After.
  option_->Select(r.insertoption == kInsertBeforeFirstPage ? kBefore : kAfter);
  quantity_->Show(std::to_string(r.insertquantity));
  stepper_->GetControlPtr()->SetIntValue(r.insertquantity);
  paper_->SetValue(PaperValue::Of(r));
}

void SPAddInsertWndEMF::Defaults() {
  pages_->Show("");
  option_->Select(kAfter);
  quantity_->Show("1");
  stepper_->GetControlPtr()->SetIntValue(1);
  paper_->SetDefault();
  // ApplyOption runs last so that the rules and the descriptions match the restored After choice.
  ApplyOption();
}

void SPAddInsertWndEMF::Load() {
  SPSummaryScrollViewCtrl* summary = Summary();
  // Only selected insert records count; selected records of other kinds are left out of `sheets`.
  const std::vector<SpecialPageRecord> selected = summary->SelectedRecords();
  std::vector<SpecialPageRecord> sheets;
  for (const SpecialPageRecord& r : selected) {
    if (r.type == SpecialPageKind::Insert) sheets.push_back(r);
  }
  // Both rules are cleared first so that a disabled state from an earlier opening does not carry
  // over.
  ChangeActivedStatus(true);
  before_->Set(false);
  multiEdit_->Set(false);
  if (summary->Status() == kSummaryEditing && !sheets.empty()) {
    std::string pages;
    for (const SpecialPageRecord& r : sheets) {
      // Page 0 stands for before the first page and is left out of the page text.
      if (r.page == 0) continue;
      if (!pages.empty()) pages += ",";
      pages += std::to_string(r.page);
    }
    pages_->Show(pages);
    // The first record supplies every field not merged below; each merged field shows the shared
    // value, or a neutral value when the records differ, e.g. sizes 3 and 5 show kNoChange.
    SpecialPageRecord shown = sheets.front();
    shown.insertoption = Common(sheets, [](const auto& r) { return r.insertoption; }, kInsertAfterPages);
    shown.insertquantity = Common(sheets, [](const auto& r) { return r.insertquantity; }, 1);
    shown.pagesize = Common(sheets, [](const auto& r) { return r.pagesize; }, kNoChange);
    shown.pagecolor = Common(sheets, [](const auto& r) { return r.pagecolor; }, kNoChange);
    shown.pagetype = Common(sheets, [](const auto& r) { return r.pagetype; }, kNoChange);
    // Common returns false when the records disagree on the interposer, so this test holds only
    // when they disagree and the first record uses the interposer; size, colour and type then show
    // as no change.
    if (Common(sheets, [](const auto& r) { return r.interposer; }, false) != sheets.front().interposer)
      shown.pagesize = shown.pagecolor = shown.pagetype = kNoChange;
    shown.interposer = Common(sheets, [](const auto& r) { return r.interposer; }, false);
    shown.width = Common(sheets, [](const auto& r) { return r.width; }, std::string("-1"));
    shown.length = Common(sheets, [](const auto& r) { return r.length; }, std::string("-1"));
    shown.longmeasure = Common(sheets, [](const auto& r) { return r.longmeasure; }, -1);
    ShowRecord(shown);
    // With more than one insert, multiEdit_ locks the option and the pages, so OnOK updates each
    // record in place.
    multiEdit_->Set(sheets.size() > 1);
  } else if (summary->Status() == kSummaryAdding && selected.size() == 1 && sheets.size() == 1) {
    ShowRecord(sheets.front());
    // A before-first-page template leaves the page field empty.
    pages_->Show(IsBeforeFirstPage(sheets.front()) ? "" : std::to_string(sheets.front().page));
  } else {
    Defaults();
  }
  // Before is offered only while the list has no front cover.
  option_->SetItemEnabled(kBefore, !summary->List().HasFrontCover());
  // This runs after every branch so the page field and the rules follow the option now shown.
  ApplyOption();
}

void SPAddInsertWndEMF::ApplyOption() {
  // Before clears the field's text and before_ disables it; After lifts only that rule, so
  // multiEdit_ may still keep the field locked.
  const bool before = option_->Position() == kBefore;
  if (before) pages_->Show("");
  before_->Set(before);
  Refresh();
}

void SPAddInsertWndEMF::Refresh() {
  // Conflicts are checked again against the current PPD before the descriptions are redrawn.
  UpdateConflictsPanelControlFromPPD(GetCurrentPPD());
  ShowText(paperView_, PaperTexts::Description(this, paper_->Value()));
  ShowText(jobView_, PaperTexts::JobDescription(this));
}

bool SPAddInsertWndEMF::OnOK() {
  SPSummaryScrollViewCtrl* summary = Summary();
  // The quantity is checked first: empty text, a number out of range or one too large shows
  // Warning45, and returning false keeps the dialog open.
  const std::optional<int> quantity = ParseDecimal(quantity_->Shown());
  if (!quantity || *quantity < kMinInsertQuantity || *quantity > kMaxInsertQuantity) {
    Warn("Warning45");
    return false;
  }
  const bool editing = summary->Status() == kSummaryEditing;
  // All insert records, selected or not, are rebuilt here and handed back as the whole list at the
  // end.
  std::vector<SpecialPageRecord> records = summary->List().getArrayByType(static_cast<int>(SpecialPageKind::Insert));
  const size_t selectedCount =
      static_cast<size_t>(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.selected; }));
  const bool front = summary->List().HasFrontCover();
  const bool before = option_->Position() == kBefore;
  // The page field is read only while it is enabled; if a rule disabled it, `pages` stays empty.
  const bool pageField = pages_->GetControlPtr()->IsEnabled();
  std::vector<int> pages;
  if (!before && pageField) {
    // The validator is told how many inserts exist, whether a single insert is being edited, and
    // whether a front cover exists.
    const InsertListContext context{records.size(), editing && selectedCount == 1, front};
    const PageListResult read = ValidateInsertPageList(pages_->Shown(), context);
    if (read.error != PageListError::None) {
      std::vector<std::string> args;
      // Only the too-many and generic errors take arguments: the record limit, or the lowest and
      // highest allowed pages.
      if (read.error == PageListError::TooMany) args = {std::to_string(kMaxInsertRecords)};
      if (read.error == PageListError::Generic) args = {std::to_string(kMinInsertPage), std::to_string(kMaxPage)};
      Warn(PageListMessage(SpecialPageKind::Insert, read.error), std::move(args));
      return false;
    }
    pages = read.pages;
    std::stable_sort(pages.begin(), pages.end());
  }

  PaperValue paper = paper_->Value();
  const std::optional<int> custom = CustomPageSizePosition(GetCurrentPPD());
  // Page 0 becomes a before-first-page record; page 5, for example, becomes an after-pages record
  // with page and lastPage both 5.
  auto make = [&](int page) {
    SpecialPageRecord r;
    r.type = SpecialPageKind::Insert;
    r.page = r.lastPage = page;
    r.insertoption = page == 0 ? kInsertBeforeFirstPage : kInsertAfterPages;
    r.insertquantity = *quantity;
    paper.To(r);
    return r;
  };
  auto add = [&] {
    // Before adds one page-0 record, skipped when a front cover exists; After adds one record per
    // page, and also skips page 0 when a front cover exists.
    if (before) {
      if (!front) records.push_back(make(0));
      return;
    }
    for (const int page : pages) {
      if (page != 0 || !front) records.push_back(make(page));
    }
  };

  if (!editing) {
    add();
  } else if (selectedCount == 1 && pages.size() >= 2) {
    std::erase_if(records, [](const SpecialPageRecord& r) { return r.selected; });
    add();
  } else {
    // Otherwise each selected record is updated in place; k counts the selected records, so the
    // k-th takes the k-th page, or 0 once the pages run out. For example, pages {3, 7} with three
    // selected records give 3, 7, 0.
    size_t k = 0;
    for (SpecialPageRecord& r : records) {
      if (!r.selected) continue;
      // While multi-editing disables the option, each record keeps its own page and option.
      if (option_->GetControlPtr()->IsEnabled()) {
        r.page = r.lastPage = before ? 0 : (k < pages.size() ? pages[k] : 0);
        r.insertoption = r.page == 0 ? kInsertBeforeFirstPage : kInsertAfterPages;
      }
      ++k;
      r.insertquantity = *quantity;
      // Size, colour and type are overwritten only when chosen; kNoChange keeps the record's
      // value.
      if (paper.IsSet()) {
        if (paper.size != kNoChange) r.pagesize = paper.size;
        if (paper.color != kNoChange) r.pagecolor = paper.color;
        if (paper.type != kNoChange) r.pagetype = paper.type;
        r.interposer = paper.interposer;
      }
      // A record whose size is not the PPD's custom-size position (or not kNoChange when the PPD
      // has none) gets the default custom width, length and millimetre unit. The change is made on
      // `paper`, so it also holds for every record after it.
      if (r.pagesize != custom.value_or(kNoChange)) {
        paper.width = kDefaultCustomWidth;
        paper.length = kDefaultCustomLength;
        paper.unit = kUnitMillimetres;
      }
      // A value of "-1" means no value, and the record keeps its own field.
      if (paper.width != "-1") r.width = paper.width;
      if (paper.length != "-1") r.length = paper.length;
      if (paper.unit != -1) r.longmeasure = paper.unit;
    }
  }
  // The stable sort by page puts before-first-page records first and keeps equal pages in their
  // existing order.
  std::stable_sort(records.begin(), records.end(),
                   [](const SpecialPageRecord& a, const SpecialPageRecord& b) { return a.page < b.page; });
  // The panel is marked as changed before the rebuilt list goes to the summary.
  panel_->toMakeChange();
  summary->updateRequest(SpecialPageKind::Insert, std::move(records));
  return true;
}

}  // namespace kq::pde::pagespde
