/*
 * Edits the two cover records of the special pages summary: an option list chooses which covers
 * exist, and each side has a paper selection, a printing list and a description view. Build wires
 * list and paper changes to ApplyOption or Refresh. ApplyOption switches the disable rules and
 * then calls Refresh. Refresh copies front to back under the "same" option, marks printing items
 * that conflict with the paper and redraws the views. Load and Defaults reset the controls before
 * calling ApplyOption, and OnOK turns the controls back into cover records for the summary.
 */
#include "covers_window.h"

#include "pages_panel.h"
#include "pages_tags.h"
#include "pde/framework/ppd/xppd.h"

namespace kq::pde::pagespde {
namespace {

// Values equal the option list's positions, which count from 1; records store them zero-based.
enum CoversOption : int { kNoCovers = 1, kFrontOnly = 2, kBackOnly = 3, kFrontBackSame = 4, kFrontBackDifferent = 5 };

constexpr const char* kOptionItems[] = {"No Covers String", "Front Only String", "Back Only String",
                                        "Front and Back Same String", "Front and Back Different String"};
const ListIniData kOptionIni = {0, kNoCovers, -1, kOptionItems};
constexpr const char* kPrintingItems[] = {"Blank or Pre-Printed String", "Print On Side One String",
                                          "Print On Side Two String", "Print On Both Sides String"};
const ListIniData kPrintingIni = {0, 1, -1, kPrintingItems};

// Duplex choice of each printing item for the list's own marks, and the
// choices its side's paper is tested with.
constexpr const char* kPrintingDuplex[] = {"None", "None", "DuplexTumble", "DuplexNoTumble"};
// Printing positions 1 and 2 (blank, side one) give only "None"; positions 3 and 4 give both
// duplex choices, so printing 3 yields {"DuplexTumble", "DuplexNoTumble"}.
std::vector<std::string> PaperDuplex(int printing) {
  if (printing <= 2) return {"None"};
  return {"DuplexTumble", "DuplexNoTumble"};
}

// Controls each covers option disables.
constexpr int32_t kNoCoversOff[] = {kFrontPaper, kBackPaper, kFrontPrinting, kBackPrinting, kFrontPaperView, kBackPaperView};
constexpr int32_t kFrontOnlyOff[] = {kBackPaper, kBackPrinting, kBackPaperView};
constexpr int32_t kBackOnlyOff[] = {kFrontPaper, kFrontPrinting, kFrontPaperView};
constexpr int32_t kSameOff[] = {kBackPaper, kBackPrinting};
// Indexed by option minus 1. Entries exist only for options 1 to 4, so Front and Back Different
// (5) disables none of these controls. Under Same the back view stays enabled to show the copied
// paper.
const ControlIdList kOptionOff[] = {kNoCoversOff, kFrontOnlyOff, kBackOnlyOff, kSameOff};

// The help page is left null here; AddButtons fills it in on its own copy.
const WindowButtonsData kCoversButtons = {{kCoversOK, "Special Pages OK Btn"},
                                          {kCoversCancel, "Special Pages CANCEL Btn"},
                                          {kCoversRestore, "Special Pages RESTORE Btn"},
                                          {kCoversHelp, "Help Btn"},
                                          nullptr,
                                          "Help Viewer Title for Special Pages"};

}  // namespace

void SPAddCoversWndEMF::Build(InterfaceWindow* window) {
  PopupWinInPanel(window, "Add Covers Windows");
  // Cleared even when the window is null, so rules from an earlier build are dropped.
  optionRules_.clear();
  if (window == nullptr) return;
  AddLabel(window, kCoversOptionTitle, "Add Cover Wnd Cover Options List Title");
  option_ = AddList(window, kCoversOption, &kOptionIni);
  option_->onChange = [this] { ApplyOption(); };
  AddLabel(window, kFrontPaperViewTitle, "Add Cover Wnd Front Cover Paper Info View Title");
  frontView_ = AddView(window, kFrontPaperView);
  frontPaper_ = AddPaper(window, kFrontPaper);
  AddLabel(window, kFrontPrintingTitle, "Add Cover Wnd Printing Options List Title");
  frontPrinting_ = AddList(window, kFrontPrinting, &kPrintingIni);
  frontPrinting_->onChange = [this] { Refresh(); };
  AddLabel(window, kBackPaperViewTitle, "Add Cover Wnd Back Cover Paper Info View Title");
  backView_ = AddView(window, kBackPaperView);
  backPaper_ = AddPaper(window, kBackPaper);
  AddLabel(window, kBackPrintingTitle, "Add Cover Wnd Printing Options List Title");
  backPrinting_ = AddList(window, kBackPrinting, &kPrintingIni);
  backPrinting_->onChange = [this] { Refresh(); };
  AddLabel(window, kCoversJobViewTitle, "Job Setting Reference View Title");
  jobView_ = AddView(window, kCoversJobView);
  // Each call reads the side's printing position at that moment, so the paper's duplex choices
  // follow later printing changes.
  frontPaper_->duplexChoices = [this] { return PaperDuplex(frontPrinting_->Position()); };
  backPaper_->duplexChoices = [this] { return PaperDuplex(backPrinting_->Position()); };
  AddButtons(window, kCoversButtons, "PagesCover");
  // One rule per kOptionOff entry, in order, so optionRules_[i] belongs to option i + 1;
  // ApplyOption relies on this.
  for (const ControlIdList ids : kOptionOff) optionRules_.push_back(AddRule(RuleEffect::Disable, ids));
}

void SPAddCoversWndEMF::Load() {
  // Cover records are read here, the controls are reset below, and then the records overwrite
  // their sides. A side without a record keeps the default paper and printing item 1.
  std::vector<SpecialPageRecord> covers = Summary()->List().getArrayByType(static_cast<int>(SpecialPageKind::Cover));
  ChangeActivedStatus(true);
  frontPaper_->SetDefault();
  backPaper_->SetDefault();
  option_->Select(kNoCovers);
  frontPrinting_->Select(1);
  backPrinting_->Select(1);
  for (const SpecialPageRecord& r : covers) {
    SPSubMenuListCtrlEMF* paper = IsFrontCover(r) ? frontPaper_ : backPaper_;
    PaperValue value = PaperValue::Of(r);
    // The paper and then the printing list of the record's side take the record's values;
    // printingoptions is zero-based, hence the + 1.
    paper->SetValue(value);
    (IsFrontCover(r) ? frontPrinting_ : backPrinting_)->Select(r.printingoptions + 1);
  }
  // The option comes from the first record only; with no records it stays No Covers.
  if (!covers.empty()) option_->Select(covers.front().coversoption + 1);
  // Runs last so that the rules and marks match the loaded values.
  ApplyOption();
}

void SPAddCoversWndEMF::Defaults() {
  option_->Select(kNoCovers);
  frontPrinting_->Select(1);
  backPrinting_->Select(1);
  frontPaper_->SetDefault();
  backPaper_->SetDefault();
  ApplyOption();
}

void SPAddCoversWndEMF::ApplyOption() {
  const int option = option_->Position();
  // The rule at index option - 1 is switched on and every other rule off. For example, option 3
  // (back only) sets rule 2 and clears rules 0, 1 and 3, while option 5 clears all four.
  for (size_t i = 0; i < optionRules_.size(); ++i) optionRules_[i]->Set(option == static_cast<int>(i) + 1);
  Refresh();
}

void SPAddCoversWndEMF::MarkPrinting(SPListCtrlEMF* printing, SPSubMenuListCtrlEMF* paper) {
  ppd_file_t* ppd = GetCurrentPPD();
  const PaperValue& p = paper->Value();
  // Items 1 to 4 map onto kPrintingDuplex, so items 1 and 2 are both tested as "None".
  for (int item = 1; item <= 4; ++item) {
    bool on = true;
    if (p.interposer) {
      // An interposer sheet allows only item 1 (blank or pre-printed). Without a PPD or xppd
      // nothing is tested and all items stay enabled.
      on = item == 1;
    } else if (ppd != nullptr && Getxppd() != nullptr) {
      const std::string key = XPPDKey("Duplex", kPrintingDuplex[item - 1]);
      // The item's duplex key is tested against the paper's page size and media type choices. Any
      // one constraint disables the item; an empty choice name skips the test.
      for (const auto& [keyword, position] : {std::pair{"PageSize", p.size}, std::pair{"MediaType", p.type}}) {
        const std::string name = PaperTexts::ChoiceName(ppd, keyword, position);
        if (!name.empty() && IsKeyConstrainedByChoice(ppd, Getxppd(), key, keyword, name.c_str())) on = false;
      }
    }
    printing->SetItemEnabled(item, on);
  }
  // If the selection is left on a disabled item, it moves to item 1 for an interposer and to item
  // 2 (print on side one) otherwise.
  if (!printing->IsItemEnabled(printing->Position())) printing->Select(p.interposer ? 1 : 2);
}

void SPAddCoversWndEMF::Refresh() {
  // Back is copied before the marks, so both sides are tested with identical paper and printing.
  if (option_->Position() == kFrontBackSame) {
    backPaper_->SetValue(frontPaper_->Value());
    backPrinting_->Select(frontPrinting_->Position());
  }
  MarkPrinting(frontPrinting_, frontPaper_);
  MarkPrinting(backPrinting_, backPaper_);
  UpdateConflictsPanelControlFromPPD(GetCurrentPPD());
  ShowText(frontView_, PaperTexts::Description(this, frontPaper_->Value()));
  ShowText(backView_, PaperTexts::Description(this, backPaper_->Value()));
  ShowText(jobView_, PaperTexts::JobDescription(this));
}

bool SPAddCoversWndEMF::OnOK() {
  SPSummaryScrollViewCtrl* summary = Summary();
  const std::vector<SpecialPageRecord> before = summary->List().getArrayByType(static_cast<int>(SpecialPageKind::Cover));
  bool frontSelected = false;
  bool backSelected = false;
  // Remembers each side's selected flag so the rebuilt records keep the summary's selection; a
  // side without a record stays unselected.
  for (const SpecialPageRecord& r : before) (IsFrontCover(r) ? frontSelected : backSelected) = r.selected;
  const int option = option_->Position();
  // A change is marked unless covers stay absent, that is, there were no records before and No
  // Covers is chosen now.
  if (!before.empty() || option != kNoCovers) panel_->toMakeChange();

  auto make = [&](int side, SPListCtrlEMF* printing, SPSubMenuListCtrlEMF* paper, bool selected) {
    SpecialPageRecord r;
    r.type = SpecialPageKind::Cover;
    // page and lastPage both hold the side constant; printing and option are stored zero-based.
    r.page = r.lastPage = side;
    r.printingoptions = printing->Position() - 1;
    r.coversoption = option - 1;
    paper->Value().To(r);
    r.selected = selected;
    return r;
  };
  std::vector<SpecialPageRecord> records;
  switch (option) {
    case kFrontOnly: records.push_back(make(kFrontCover, frontPrinting_, frontPaper_, frontSelected)); break;
    case kBackOnly: records.push_back(make(kBackCover, backPrinting_, backPaper_, backSelected)); break;
    // Same builds both records from the front controls, which Refresh has already copied to the
    // back.
    case kFrontBackSame:
      // In both two-sided cases the back record is pushed before the front one.
      records.push_back(make(kBackCover, frontPrinting_, frontPaper_, backSelected));
      records.push_back(make(kFrontCover, frontPrinting_, frontPaper_, frontSelected));
      break;
    case kFrontBackDifferent:
      records.push_back(make(kBackCover, backPrinting_, backPaper_, backSelected));
      records.push_back(make(kFrontCover, frontPrinting_, frontPaper_, frontSelected));
      break;
    default: break;
  }
  for (const SpecialPageRecord& r : records) {
    // doDelectBeforePageOne runs once per front-cover record, before the summary receives the
    // list.
    if (IsFrontCover(r)) summary->doDelectBeforePageOne();
  }
  // Under No Covers, or any position not handled above, the list sent is empty.
  summary->updateRequest(SpecialPageKind::Cover, std::move(records));
  return true;
}

}  // namespace kq::pde::pagespde
