/*
 * Builds a paged print-features pane from the PPD and the bundle, and opens setting windows from
 * some of its controls. CreatePanel makes the paged box, the page list and a warning label.
 * InitializeUserPane then reads the bundle's exclusion and support lists and fills pages: the
 * General group, the built-in covers, layout and toner-saver groups, the other PPD groups, then
 * the advanced group. NewPage appends a title to titles_, which the page list shows, and Place
 * puts each control on the current page. Job state is refreshed from the print settings before
 * loading, opening, committing and summarising.
 */
#include "features_panel.h"

#include <cstdio>

#include "common/ticket/ticket_keys.h"
#include "features_tags.h"
#include "keyword_lists.h"
#include "pde/api/panel_kinds.h"
#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/ppdcontrols/ppd_fields.h"
#include "pde/framework/util/help.h"
#include "pde/framework/util/localize.h"
#include "trimmer_window.h"

namespace kq::pde::featurespde {
namespace {

// Qualifying options per generic page; for example, 14 options in one group give pages of 6, 6 and
// 2.
constexpr int kRowsPerPage = 6;
constexpr ListIniData kPpdListIni = {0, 1, -1, {}};
constexpr CheckBoxIniData kPpdCheckIni = {0, 0, -1, nullptr};
constexpr ListIniData kPageListIni = {0, 1, -1, {}};
// The booklet margin check box is not a PPD option, so its ini data carries its own title key.
constexpr CheckBoxIniData kBookletCheckIni = {0, 0, -1, "Booklet Margin Title"};

constexpr ControlAccessInfo kSeparatorAccess = {0, 0, keys::kSeparatorPageListTicket, nullptr};
constexpr ControlAccessInfo kTabAccess = {0, 0, keys::kTabMarginSwitchTicket, nullptr};
constexpr ControlAccessInfo kNisAccess = {0, 0, keys::kNumInSequenceSwitchTicket, nullptr};
constexpr ControlAccessInfo kOffsetAccess = {0, 0, keys::kOffsetStackingListTicket, nullptr};
constexpr ControlAccessInfo kTrimListAccess = {0, 0, keys::kTrimmerSelectTicket, nullptr};
constexpr ControlAccessInfo kTrimCheckAccess = {0, 0, keys::kTrimmerSwitchTicket, nullptr};
constexpr ControlAccessInfo kEjectAccess = {0, 0, keys::kEjectOptionsListTicket, nullptr};
constexpr ControlAccessInfo kBookletAccess = {0, 0, keys::kBookletMarginSwitchTicket, nullptr};

// Dependent controls, by list position (from 0) or check box state.
constexpr int32_t kSepButton[] = {kSeparatorButton};
// One entry, so only list position 0 disables the separator set-up button.
constexpr ControlIdList kSepDisable[] = {kSepButton};
constexpr int32_t kBookletBoth[] = {kBookletMarginCheck, kBookletMarginButton};
// Signature position 0 disables both the booklet margin check box and its button.
constexpr ControlIdList kSignatureDisable[] = {kBookletBoth};
constexpr int32_t kBookletButtonId[] = {kBookletMarginButton};
constexpr ControlIdList kBookletDisable[] = {kBookletButtonId};
constexpr int32_t kTabButtonId[] = {kTabMarginButton};
constexpr ControlIdList kTabDisable[] = {kTabButtonId};
constexpr int32_t kNisButtonId[] = {kNumInSeqButton};
constexpr ControlIdList kNisDisable[] = {kNisButtonId};
constexpr int32_t kOffsetButtonId[] = {kOffsetStackingButton};
// Positions 0 to 2 disable the offset button; the offset windows open only for values 4 and 5,
// which are rows 3 and 4 because getOffsetStackingValue adds 1.
constexpr ControlIdList kOffsetDisable[] = {kOffsetButtonId, kOffsetButtonId, kOffsetButtonId};
constexpr int32_t kTrimButtonId[] = {kTrimmingButton};
constexpr ControlIdList kTrimDisable[] = {kTrimButtonId};
constexpr int32_t kReductionId[] = {kTonerReductionField};
// Position 1 has an empty list, so the reduction field is enabled only there; positions 0 and 2 to
// 7 disable it.
constexpr ControlIdList kTonerDisable[] = {kReductionId, {}, kReductionId, kReductionId, kReductionId,
                                           kReductionId, kReductionId, kReductionId};
constexpr ControlConstrainInfo kSepConstrain = {kSepDisable, {}, {}};
constexpr ControlConstrainInfo kSignatureConstrain = {kSignatureDisable, {}, {}};
constexpr ControlConstrainInfo kBookletConstrain = {kBookletDisable, {}, {}};
constexpr ControlConstrainInfo kTabConstrain = {kTabDisable, {}, {}};
constexpr ControlConstrainInfo kNisConstrain = {kNisDisable, {}, {}};
constexpr ControlConstrainInfo kOffsetConstrain = {kOffsetDisable, {}, {}};
// Trimming list position 1 or check box state 0 disables the set-up button.
constexpr ControlConstrainInfo kTrimConstrain = {kTrimDisable, {}, {}};
constexpr ControlConstrainInfo kTonerConstrain = {kTonerDisable, {}, {}};

// One character range, '0' to '9', so the reduction field takes digits only.
constexpr InputFilterData kDigits = {1, {{'0', '9'}}};
constexpr TextEditFilterData kReductionFilter = {kDigits, kDigits, "Message22e2"};
constexpr TextEditIniData kReductionIni = {"0", "0", 1, 2};

// A null PPD has no options, so every group that is gated by this check stays out.
bool HasOption(ppd_file_t* ppd, const char* keyword) { return ppd != nullptr && ppdFindOption(ppd, keyword) != nullptr; }

std::string GroupText(const ppd_group_t& group) { return group.text; }

// Compares the group's display text, not its name, so PPD groups shown as "General" or "Extra"
// merge into the one numbered General group.
bool IsGeneralGroup(const ppd_group_t& group) {
  const std::string text = GroupText(group);
  return text == "General" || text == "Extra";
}

}  // namespace

// Rebuilds the rows from titles_ on each call, and each row carries its title as its represented
// object; row i names the page that Place filled while group_ was i. Nothing happens until the
// widget exists and SetTitles has been called.
void PFGroupListEMF::InitializeMenu(const Bundle*, ppd_file_t*) {
  if (ControlPtr == nullptr || titles_ == nullptr) return;
  ControlPtr->RemoveAllItems();
  for (size_t i = 0; i < titles_->size(); ++i) {
    ControlPtr->AddItem((*titles_)[i]);
    ControlPtr->SetItemRepresentedObject(static_cast<int>(i), (*titles_)[i]);
  }
  ControlPtr->SelectRow(0);
}

// mode_ names the bundle list read as the exclusion list, and it also selects the declared
// keywords.
PrintFeaturesPDEkvq27::PrintFeaturesPDEkvq27(api::HostCallback* callback, const Bundle* bundle, std::string mode)
    : PrintPanelEMF(callback, bundle), mode_(std::move(mode)) {}

PrintFeaturesPDEkvq27::~PrintFeaturesPDEkvq27() = default;

std::string PrintFeaturesPDEkvq27::Kind() const { return api::kPrintFeaturesKind; }

std::string PrintFeaturesPDEkvq27::InterfaceName() const { return kInterfaceName; }

// Taken from mode_, not from shownKeys_, so it does not depend on which controls were built.
std::vector<std::string> PrintFeaturesPDEkvq27::ShownPPDKeys() const { return DeclaredKeywords(mode_); }

// Before returning the keys, this writes the coil punch face ticket: "true" only when the PPD
// attribute's value is exactly "True". It writes "false" otherwise, including when there is no
// PPD, and writes nothing when there are no settings.
std::vector<std::string> PrintFeaturesPDEkvq27::supportedPPDOptionKeys() {
  EnsureConstraintMap();
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : nullptr;
  if (settings != nullptr) {
    const ppd_attr_t* face = ppd != nullptr ? ppdFindAttr(ppd, "QZCoilPunchFace", nullptr) : nullptr;
    const bool on = face != nullptr && face->value != nullptr && std::string_view(face->value) == "True";
    settings->SetValue(keys::kCoilPunchFaceTicket, on ? "true" : "false", false);
  }
  return ShownPPDKeys();
}

// Must run before InitializeUserPane. box_ is needed for Place to put controls on pages, and the
// page list holds a pointer to titles_, so the pages added later appear when its menu is built.
void PrintFeaturesPDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  if (window == nullptr) return;
  const PreferenceScope user = PreferenceScope::CurrentUser;
  auto label = std::make_unique<StaticTextEditControlEMF>();
  label->CreateControl(window->ViewWithTag(kGroupListTitle), nullptr, nullptr, nullptr, user, nullptr,
                       "GroupUI List Control Title");
  RunTimeAddNewControl(std::move(label));
  auto box = std::make_unique<PagedGroupBoxEMF>();
  box->CreatePagedBox(window->ViewWithTag(kGroupBox), nullptr);
  box_ = box.get();
  RunTimeAddNewControl(std::move(box));
  auto pages = std::make_unique<PFGroupListEMF>();
  pages->CreateControl(window->ViewWithTag(kGroupList), &kPageListIni, nullptr, nullptr, user, box_);
  pages->SetTitles(&titles_);
  pageList_ = pages.get();
  RunTimeAddNewControl(std::move(pages));
  auto warning = std::make_unique<StaticTextEditControlEMF>();
  warning->CreateControl(window->ViewWithTag(kNoGenericWarning), nullptr, nullptr, nullptr, user, nullptr,
                         "No Generic Options Text");
  warning_ = warning.get();
  RunTimeAddNewControl(std::move(warning));
}

bool PrintFeaturesPDEkvq27::InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd) {
  // The copy is made before AddUserPaneControl appends cover, layout and toner keys to it.
  const std::optional<std::vector<std::string>> exclusion = ReadBundleList(bundle, mode_);
  if (!exclusion) return false;  // a mode the bundle does not know: no controls
  exclusion_ = *exclusion;
  // A missing support list becomes empty, and then no option qualifies for the generic groups.
  support_ = ReadBundleList(bundle, kSupportListName).value_or(std::vector<std::string>{});
  const ppd_attr_t* layout = ppdFindAttr_ALT(ppd, kLayoutSettingsAttribute);
  // Must be set before AddUserPaneControl, which reads it to exclude the layout keys and to build
  // the layout group.
  layoutPresent_ = layout != nullptr && layout->value != nullptr && GetAppResourceName(layout->value, 0) == "Default00";
  const bool generic = AddUserPaneControl(ppd);
  // Without a generic option the built-in groups still work; the label
  // tells why the PPD's own groups are empty.
  const bool done = PrintPanelEMF::InitializeUserPane(bundle, ppd);
  if (warning_ != nullptr) {
    if (generic) warning_->Hide();
    else std::fprintf(stderr, "PrintFeaturesPDE : no PPD option qualifies for the generic groups\n");
  }
  // Runs the page list's own event handling once, after every page exists.
  if (pageList_ != nullptr) pageList_->SimulationUIEventHandler();
  return done;
}

// An option listed in both support_ and exclusion_ does not qualify, and with an empty support_ no
// option qualifies.
bool PrintFeaturesPDEkvq27::Qualifies(const ppd_option_t* option) const {
  return option != nullptr && Contains(support_, option->keyword) && !Contains(exclusion_, option->keyword);
}

// Controls placed after this call go to the new page at its first row; group_ is the new title's
// index.
void PrintFeaturesPDEkvq27::NewPage(const std::string& title) {
  titles_.push_back(title);
  group_ = static_cast<int>(titles_.size()) - 1;
  row_ = 0;
}

// widgets_ owns each headless widget, so the pointer handed to a control stays valid for the
// panel's lifetime.
HeadlessWidget* PrintFeaturesPDEkvq27::NewWidget(api::WidgetKind kind, int tag) {
  widgets_.push_back(std::make_unique<HeadlessWidget>(kind, tag));
  return widgets_.back().get();
}

// Pages are numbered from 1 and groups from 0, so group 0 fills page 1. AddToPage uses the pointer
// before the move hands ownership to the panel.
void PrintFeaturesPDEkvq27::Place(std::unique_ptr<BaseControlEMF> control) {
  control->SetGroup(group_);
  if (box_ != nullptr) box_->AddToPage(control.get(), group_ + 1);
  RunTimeAddNewControl(std::move(control));
}

void PrintFeaturesPDEkvq27::AddTitle(const char* keyword, int tag) {
  auto title = std::make_unique<PPDOptionTitleCtrlEMF>();
  title->CreateControl(NewWidget(api::WidgetKind::Static, tag), keyword);
  Place(std::move(title));
}

// The title is made first under titleTag, and the list refers to the same tag for its title and
// job state. The keyword is recorded in shownKeys_.
PFListEMF* PrintFeaturesPDEkvq27::AddList(std::unique_ptr<PFListEMF> list, const char* keyword, int tag, int titleTag,
                                          const ControlAccessInfo* access, const ControlConstrainInfo* constrain) {
  AddTitle(keyword, titleTag);
  list->CreateControl(NewWidget(api::WidgetKind::List, tag), keyword, &kPpdListIni, constrain, access,
                      PreferenceScope::CurrentUser, titleTag);
  list->SetJobState(&state_, titleTag);
  PFListEMF* result = list.get();
  Place(std::move(list));
  shownKeys_.emplace_back(keyword);
  return result;
}

// Check boxes have no separate title control, so the job state is given -1 as the title tag.
PFCheckBoxEMF* PrintFeaturesPDEkvq27::AddCheck(const char* keyword, int tag, const ControlAccessInfo* access,
                                               const ControlConstrainInfo* constrain) {
  auto check = std::make_unique<PFCheckBoxEMF>();
  check->PPDCheckBox(NewWidget(api::WidgetKind::CheckBox, tag), keyword, &kPpdCheckIni, constrain, access,
                     PreferenceScope::CurrentUser);
  check->SetJobState(&state_, -1);
  PFCheckBoxEMF* result = check.get();
  Place(std::move(check));
  shownKeys_.emplace_back(keyword);
  return result;
}

void PrintFeaturesPDEkvq27::AddButton(int tag, const char* titleKey, std::function<void()> action) {
  auto button = std::make_unique<PushButtonEMF>();
  button->CreateControl(NewWidget(api::WidgetKind::Button, tag), titleKey, std::move(action));
  Place(std::move(button));
}

// n counts generic controls across all pages, which keeps each kGenericControlBase + n tag
// distinct. It advances even for a pick-many option that gets no control, so tags can skip.
void PrintFeaturesPDEkvq27::AddGenericOption(ppd_option_t* option) {
  const int n = genericCount_++;
  const std::string keyword = option->keyword;
  if (option->ui == PPD_UI_PICKONE) {
    // Only the eject options list gets access info; every other generic list gets none.
    const bool eject = keyword == "QZEjectOptions";
    AddList(std::make_unique<PFListEMF>(), option->keyword, kGenericControlBase + n, kGenericTitleBase + n,
            eject ? &kEjectAccess : nullptr, nullptr);
  } else if (option->ui == PPD_UI_BOOLEAN) {
    AddCheck(option->keyword, kGenericControlBase + n, nullptr, nullptr);
  }
  ++row_;  // a pick-many option keeps its row empty
}

// Counts the qualifying options first, both to skip empty groups and to choose the titles. A group
// of 4 is one page named "Title", and a group of 7 becomes "Title 1" with 6 and "Title 2" with 1.
// General is always numbered, so 3 options give "General 1".
void PrintFeaturesPDEkvq27::AddGenericGroup(ppd_file_t*, const std::string& title,
                                            const std::vector<ppd_option_t*>& options, bool general) {
  int count = 0;
  for (const ppd_option_t* o : options) count += Qualifies(o) ? 1 : 0;
  if (count == 0) return;
  const bool numbered = general || count > kRowsPerPage;
  int page = 1;
  NewPage(numbered ? title + " 1" : title);
  int shown = 0;
  for (ppd_option_t* o : options) {
    if (!Qualifies(o)) continue;
    // Starts a new page after every 6 shown options: the 7th option opens page 2 and the 13th
    // opens page 3.
    if (shown > 0 && shown % kRowsPerPage == 0) NewPage(title + " " + std::to_string(++page));
    AddGenericOption(o);
    ++shown;
  }
}

// Called only when QZIntSheet and some cover key exist. Options are checked only for presence, not
// through Qualifies, so the cover sheets excluded from the generic groups appear here.
void PrintFeaturesPDEkvq27::AddCoversGroup(ppd_file_t* ppd) {
  NewPage(TranslateOrMark(pdeBundleRef, "Covers Separator Ttitle String", GetLocalizeTableName()));
  for (const char* k : kCoversSeparatorKeys) {
    if (!HasOption(ppd, k)) continue;
    const std::string keyword = k;
    if (keyword == "QZIntCoverSheet") {
      AddList(std::make_unique<PFListEMF>(), k, kFrontCoverList, kFrontCoverList + kTitleTagOffset, nullptr, nullptr);
    } else if (keyword == "QZIntBackCoverSheet") {
      AddList(std::make_unique<PFListEMF>(), k, kBackCoverList, kBackCoverList + kTitleTagOffset, nullptr, nullptr);
    } else if (keyword == "QZIntSheet") {
      separatorList_ = AddList(std::make_unique<PFListEMF>(), k, kSeparatorList, kSeparatorList + kTitleTagOffset,
                               &kSeparatorAccess, &kSepConstrain);
      // Positions 0 and 1 count as off (see IsSeparatorOff), so only choosing position 2 or above
      // opens the window.
      separatorList_->onChoose = [this](int, int now) {
        if (now >= 2 && separatorWnd_ != nullptr) separatorWnd_->Run();
      };
      AddButton(kSeparatorButton, "Setup Button Text", [this] {
        if (separatorWnd_ != nullptr) separatorWnd_->Run();
      });
      auto wnd = std::make_unique<SeparatorWndEMF>();
      wnd->Build(loadNibNamed(kInterfaceName, "Separator"));
      separatorWnd_ = wnd.get();
      RunTimeAddNewWindow(std::move(wnd));
    } else {
      AddList(std::make_unique<PFCoverTypeListEMF>(), k, kCoverMediaTypeList, kCoverMediaTypeList + kTitleTagOffset,
              nullptr, nullptr);
    }
    ++row_;
  }
}

// The outer loop runs twice, first for pick-one options and then for boolean ones. Lists therefore
// sit above check boxes, each in kLayoutKeys order. The PPD is non-null here because the caller
// checked QZSignature.
void PrintFeaturesPDEkvq27::AddLayoutGroup(ppd_file_t* ppd) {
  NewPage(TranslateOrMark(pdeBundleRef, "Layout Ttitle String", GetLocalizeTableName()));
  for (bool boolean : {false, true}) {
    for (const char* k : kLayoutKeys) {
      ppd_option_t* o = ppdFindOption(ppd, k);
      if (o == nullptr || (o->ui == PPD_UI_BOOLEAN) != boolean) continue;
      const int n = genericCount_++;
      if (boolean) AddCheck(k, kGenericControlBase + n, nullptr, nullptr);
      else
        AddList(std::make_unique<PFListEMF>(), k, kGenericControlBase + n, kGenericTitleBase + n, nullptr,
                std::string_view(k) == "QZSignature" ? &kSignatureConstrain : nullptr);
      ++row_;
    }
  }
  // The booklet margin check box and its window are added whether or not any layout option was
  // found.
  auto check = std::make_unique<PFNonPPDCheckBoxEMF>();
  check->CheckBox(NewWidget(api::WidgetKind::CheckBox, kBookletMarginCheck), &kBookletCheckIni, &kBookletConstrain,
                  &kBookletAccess, PreferenceScope::CurrentUser);
  bookletCheck_ = check.get();
  Place(std::move(check));
  AddButton(kBookletMarginButton, "Setup Button Text", [this] {
    if (bookletWnd_ != nullptr) bookletWnd_->Run();
  });
  auto wnd = std::make_unique<MarginWndEMF>();
  wnd->BuildBooklet(loadNibNamed(kInterfaceName, "BookletMargin"));
  bookletWnd_ = wnd.get();
  RunTimeAddNewWindow(std::move(wnd));
}

// QZTonerSaver gets a list that controls the reduction field, and boolean keys get check boxes.
// Any other key becomes the digit-only text field with the fixed tag kTonerReductionField.
void PrintFeaturesPDEkvq27::AddTonerSaverGroup(ppd_file_t* ppd) {
  NewPage(TranslateOrMark(pdeBundleRef, "Toner Saver Title String", GetLocalizeTableName()));
  for (const char* k : kTonerSaverKeys) {
    ppd_option_t* o = ppdFindOption(ppd, k);
    if (o == nullptr) continue;
    if (std::string_view(k) == "QZTonerSaver") {
      AddList(std::make_unique<PFListEMF>(), k, kTonerSaverList, kTonerSaverList + kTitleTagOffset, nullptr,
              &kTonerConstrain);
    } else if (o->ui == PPD_UI_BOOLEAN) {
      AddCheck(k, kGenericControlBase + genericCount_++, nullptr, nullptr);
    } else {
      AddTitle(k, kTonerReductionField + kTitleTagOffset);
      auto field = std::make_unique<PPDTextEditControlEMF>();
      field->CreateControl(NewWidget(api::WidgetKind::Text, kTonerReductionField), k, &kReductionIni, nullptr,
                           nullptr, PreferenceScope::CurrentUser, &kReductionFilter);
      Place(std::move(field));
      shownKeys_.emplace_back(k);
    }
    ++row_;
  }
}

// Each advanced feature is independent and adds one row with its own control, button and setting
// windows. A missing option adds nothing.
void PrintFeaturesPDEkvq27::AddAdvancedGroup(ppd_file_t* ppd) {
  NewPage(TranslateOrMark(pdeBundleRef, "Adavaned Features Title", GetLocalizeTableName()));
  if (HasOption(ppd, "QZTabMarginShiftEx")) {
    tabCheck_ = AddCheck("QZTabMarginShiftEx", kTabMarginCheck, &kTabAccess, &kTabConstrain);
    AddButton(kTabMarginButton, "Shift Button Text", [this] {
      if (tabWnd_ != nullptr) tabWnd_->Run();
    });
    auto wnd = std::make_unique<MarginWndEMF>();
    wnd->BuildTab(loadNibNamed(kInterfaceName, "TabMargin"));
    tabWnd_ = wnd.get();
    RunTimeAddNewWindow(std::move(wnd));
    ++row_;
  }
  if (HasOption(ppd, "QZTabNumberInSequence")) {
    nisCheck_ = AddCheck("QZTabNumberInSequence", kNumInSeqCheck, &kNisAccess, &kNisConstrain);
    AddButton(kNumInSeqButton, "Num In Sequence Button Text", [this] {
      if (nisWnd_ != nullptr) nisWnd_->Run();
    });
    auto wnd = std::make_unique<CountWndEMF>();
    wnd->Build(loadNibNamed(kInterfaceName, "NumberInSequence"), CountWndEMF::Kind::NumberInSequence);
    nisWnd_ = wnd.get();
    RunTimeAddNewWindow(std::move(wnd));
    ++row_;
  }
  if (HasOption(ppd, "QZJog")) {
    offsetList_ = AddList(std::make_unique<PFListEMF>(), "QZJog", kOffsetStackingList,
                          kOffsetStackingList + kTitleTagOffset, &kOffsetAccess, &kOffsetConstrain);
    // Value 4 opens the pages-per-offset window and value 5 the copies window. From the button,
    // row 3 gives value 4 and opens the pages window.
    auto open = [this](int value) {
      if (value == 4 && pagesWnd_ != nullptr) pagesWnd_->Run();
      if (value == 5 && copiesWnd_ != nullptr) copiesWnd_->Run();
    };
    offsetList_->onChoose = [open](int, int now) { open(now); };
    AddButton(kOffsetStackingButton, "Offset Stacking Button Text", [this, open] { open(getOffsetStackingValue()); });
    auto pages = std::make_unique<CountWndEMF>();
    pages->Build(loadNibNamed(kInterfaceName, "OffsetPages"), CountWndEMF::Kind::PagesPerOffset);
    pagesWnd_ = pages.get();
    RunTimeAddNewWindow(std::move(pages));
    auto copies = std::make_unique<CountWndEMF>();
    copies->Build(loadNibNamed(kInterfaceName, "OffsetCopies"), CountWndEMF::Kind::CopiesPerOffset);
    copiesWnd_ = copies.get();
    RunTimeAddNewWindow(std::move(copies));
    ++row_;
  }
  if (ppd_option_t* trimming = ppdFindOption(ppd, "QZTrimming")) {
    // QZTrimming can be a boolean or a pick-one option; pickOne decides whether a list or a check
    // box is built.
    const bool pickOne = trimming->ui != PPD_UI_BOOLEAN;
    if (pickOne) {
      trimList_ = AddList(std::make_unique<PFListEMF>(), "QZTrimming", kTrimmingControl,
                          kTrimmingControl + kTitleTagOffset, &kTrimListAccess, &kTrimConstrain);
    } else {
      trimCheck_ = AddCheck("QZTrimming", kTrimmingControl, &kTrimCheckAccess, &kTrimConstrain);
    }
    // In the check box form the button always opens the plain trimmer window. In the list form,
    // value 2 opens that window, value 3 opens the top-lower window and other values open none.
    AddButton(kTrimmingButton, "Shift Button Text", [this, pickOne] {
      const int v = getTrimmerListValue();
      if (!pickOne || v == 2) {
        if (trimWnd_ != nullptr) trimWnd_->Run();
      } else if (v == 3 && topLowerWnd_ != nullptr) {
        topLowerWnd_->Run();
      }
    });
    // Both trimmer windows are built in either form, the second with the top-lower flag, and each
    // is given the panel.
    auto trim = std::make_unique<TrimmerWndEMF>();
    trim->Build(loadNibNamed(kInterfaceName, "Trimmer"), false, this);
    trimWnd_ = trim.get();
    RunTimeAddNewWindow(std::move(trim));
    auto topLower = std::make_unique<TrimmerWndEMF>();
    topLower->Build(loadNibNamed(kInterfaceName, "TrimmerTopLower"), true, this);
    topLowerWnd_ = topLower.get();
    RunTimeAddNewWindow(std::move(topLower));
    ++row_;
  }
}

// Every exclusion is added before the first AddGenericGroup, because Qualifies reads them. Covers
// and layout keys are excluded when their own groups will show them. The return value is whether
// any General or other PPD group option qualified; the built-in groups are not counted.
bool PrintFeaturesPDEkvq27::AddUserPaneControl(ppd_file_t* ppd) {
  if (ppd == nullptr) return false;
  if (HasOption(ppd, "QZIntSheet")) {
    exclusion_.emplace_back("QZIntCoverSheet");
    exclusion_.emplace_back("QZIntBackCoverSheet");
  }
  if (layoutPresent_) exclusion_.insert(exclusion_.end(), kLayoutKeys.begin(), kLayoutKeys.end());
  std::vector<ppd_option_t*> general;
  for (int g = 0; g < ppd->num_groups; ++g) {
    const ppd_group_t& group = ppd->groups[g];
    // The flag appends the toner keys only once, even if the group appears twice, and it must be
    // set in this first loop because the toner group check below reads it.
    if (std::string_view(group.name) == "QZTonerSaverGroup" && !tonerSaverPresent_) {
      tonerSaverPresent_ = true;
      exclusion_.insert(exclusion_.end(), kTonerSaverKeys.begin(), kTonerSaverKeys.end());
    }
    if (IsGeneralGroup(group)) {
      for (int o = 0; o < group.num_options; ++o) general.push_back(&group.options[o]);
    }
  }
  int qualifying = 0;
  for (const ppd_option_t* o : general) qualifying += Qualifies(o) ? 1 : 0;
  AddGenericGroup(ppd, TranslateOrMark(pdeBundleRef, "GeneralGroupText", GetLocalizeTableName()), general, true);
  auto any = [ppd](KeywordList keys) {
    for (const char* k : keys) {
      if (HasOption(ppd, k)) return true;
    }
    return false;
  };
  // The built-in groups come after General and before the remaining PPD groups, and each needs its
  // gate option plus at least one of its keys.
  if (HasOption(ppd, "QZIntSheet") && any(kCoversSeparatorKeys)) AddCoversGroup(ppd);
  if (HasOption(ppd, "QZSignature") && layoutPresent_ && any(kLayoutKeys)) AddLayoutGroup(ppd);
  if (HasOption(ppd, "QZTonerReductionRate") && tonerSaverPresent_ && any(kTonerSaverKeys)) AddTonerSaverGroup(ppd);
  for (int g = 0; g < ppd->num_groups; ++g) {
    const ppd_group_t& group = ppd->groups[g];
    if (IsGeneralGroup(group)) continue;
    std::vector<ppd_option_t*> options;
    for (int o = 0; o < group.num_options; ++o) options.push_back(&group.options[o]);
    for (const ppd_option_t* o : options) qualifying += Qualifies(o) ? 1 : 0;
    AddGenericGroup(ppd, GroupText(group), options, false);
  }
  if (any(kAdvancedKeys)) AddAdvancedGroup(ppd);
  return qualifying > 0;
}

// Falls back to m_pSettings when there is no callback, and a missing key reads as empty. The
// controls share state_ through SetJobState, so they see these values.
void PrintFeaturesPDEkvq27::RefreshJobState() {
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  auto get = [settings](const char* key) -> std::string {
    if (settings == nullptr) return "";
    return settings->GetValue(key).value_or("");
  };
  // Drops empty fields: "A4,,Letter," gives {"A4", "Letter"} and empty text gives nothing. For
  // "A,B", the first pass takes "A" and sets start to 2, the next takes "B" and sets start to 4,
  // and then the loop stops because 4 exceeds the size of 3.
  auto split = [](const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (!text.empty() && start <= text.size()) {
      size_t end = text.find(',', start);
      if (end == std::string::npos) end = text.size();
      if (end > start) out.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return out;
  };
  // Mailbox means the print type text equals the mailbox code written as a number.
  state_.mailbox = get(keys::kPrintTypeTicketKey) == std::to_string(keys::kPrintTypeMailbox);
  const std::string count = get(KQ_PRINT_SETTINGS_KEY("SpecialPageRecordCountTicket"));
  // atoi turns text that is not a number into 0, so such a count means no special pages.
  state_.specialPages = !count.empty() && std::atoi(count.c_str()) > 0;
  state_.watermark = !get(keys::kWMARKNameTicket).empty();
  state_.interposer = get(KQ_PRINT_SETTINGS_KEY("whetherInterposerTicket")) == "1";
  state_.pageSizes = split(get(KQ_PRINT_SETTINGS_KEY("pageSizeArrayTicket")));
  state_.mediaTypes = split(get(KQ_PRINT_SETTINGS_KEY("mediaTypeArrayTicket")));
  state_.mediaColors = split(get(KQ_PRINT_SETTINGS_KEY("mediaColorArrayTicket")));
}

// The refresh runs first so that the controls load against current job state.
bool PrintFeaturesPDEkvq27::LoadValues() {
  RefreshJobState();
  return PrintPanelEMF::LoadValues();
}

int PrintFeaturesPDEkvq27::Open() {
  RefreshJobState();
  return PrintPanelEMF::Open();
}

void PrintFeaturesPDEkvq27::SetValueFromUIToControl() {
  RefreshJobState();
  PrintPanelEMF::SetValueFromUIToControl();
}

// The marked choices are read before the base save. The tab ticket is "true" when any checked
// key's marked choice contains "Tabbed" or "Coating", and a null PPD gives "false". The result is
// true whatever the base save returns.
bool PrintFeaturesPDEkvq27::saveValuesAndReturnError() {
  bool tab = false;
  ppd_file_t* ppd = GetCurrentPPD();
  for (const char* k : kTabMediaCheckKeys) {
    const ppd_choice_t* marked = ppd != nullptr ? ppdFindMarkedChoice(ppd, k) : nullptr;
    const std::string_view name = marked != nullptr ? marked->choice : "";
    tab = tab || name.find("Tabbed") != std::string_view::npos || name.find("Coating") != std::string_view::npos;
  }
  PrintPanelEMF::saveValuesAndReturnError();
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  if (settings != nullptr) settings->SetValue(keys::kfeaturesMediaTypeTabTicket, tab ? "true" : "false", false);
  return true;
}

// With no separator list this is false, so the separator counts as on.
bool PrintFeaturesPDEkvq27::IsSeparatorOff() const { return separatorList_ != nullptr && separatorList_->Value() <= 1; }
bool PrintFeaturesPDEkvq27::IsTabMarginShift() const { return tabCheck_ != nullptr && tabCheck_->Value() == 1; }
// True when the check box form is on, or when the list form is at position 2 or above.
bool PrintFeaturesPDEkvq27::IsTrimmer() const {
  return (trimCheck_ != nullptr && trimCheck_->Value() == 1) || (trimList_ != nullptr && trimList_->Value() >= 2);
}
bool PrintFeaturesPDEkvq27::IsBookletMarginShift() const {
  return bookletCheck_ != nullptr && bookletCheck_->Value() == 1;
}
bool PrintFeaturesPDEkvq27::IsNumberInSequence() const { return nisCheck_ != nullptr && nisCheck_->Value() == 1; }

// Gives the selected row plus 1, so row 3 gives 4; with no list or no selection it gives 0.
int PrintFeaturesPDEkvq27::getOffsetStackingValue() const {
  const api::Widget* w = offsetList_ != nullptr ? offsetList_->GetControlPtr() : nullptr;
  return w != nullptr && w->SelectedRow() >= 0 ? w->SelectedRow() + 1 : 0;
}

int PrintFeaturesPDEkvq27::getTrimmerListValue() const {
  const api::Widget* w = trimList_ != nullptr ? trimList_->GetControlPtr() : nullptr;
  return w != nullptr && w->SelectedRow() >= 0 ? w->SelectedRow() + 1 : 0;
}

// Control values are committed from the UI only while the window exists. The controls' own lines
// come first, then one window's lines for each active feature. In the check box form of trimming,
// the trim value defaults to 2, so the plain trimmer window reports.
void PrintFeaturesPDEkvq27::GetSummaryText(api::SummaryInfo& summary) {
  RefreshJobState();
  if (windowRef != nullptr) PrintPanelEMF::SetValueFromUIToControl();
  for (const auto& c : fCtrlGroupArray) c->GetSummaryText(summary);
  if (separatorWnd_ != nullptr && separatorList_ != nullptr && !IsSeparatorOff()) {
    AddSummaryEntry(summary, TranslateOrMark(pdeBundleRef, "Separator Location Title", GetLocalizeTableName()),
                    separatorWnd_->PageList()->Text());
  }
  if (tabWnd_ != nullptr && IsTabMarginShift()) tabWnd_->AddSummary(summary);
  if (bookletWnd_ != nullptr && IsBookletMarginShift()) bookletWnd_->AddSummary(summary);
  if (nisWnd_ != nullptr && IsNumberInSequence()) nisWnd_->AddSummary(summary);
  const int offset = offsetList_ != nullptr ? offsetList_->Value() : 0;
  if (pagesWnd_ != nullptr && offset == 4) pagesWnd_->AddSummary(summary);
  if (copiesWnd_ != nullptr && offset == 5) copiesWnd_->AddSummary(summary);
  if (IsTrimmer()) {
    const int trim = trimList_ != nullptr ? trimList_->Value() : 2;
    if (trim == 3 && topLowerWnd_ != nullptr) topLowerWnd_->AddSummary(summary);
    else if (trimWnd_ != nullptr) trimWnd_->AddSummary(summary);
  }
}

// Returns no panel unless the mode attribute exists and is not "Disabled" and the bundle has both
// help pages. When the layout attribute exists, part 1 of its resource name must also have a
// matching Margins_ help page.
std::vector<std::unique_ptr<api::Panel>> PrintFeaturesPDEPluginkvq27::PanelsFor(api::HostCallback* host,
                                                                               ppd_file_t* ppd,
                                                                               const Bundle* bundle) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  const ppd_attr_t* attr = ppdFindAttr_ALT(ppd, kModeAttribute);
  if (attr == nullptr || attr->value == nullptr || std::string_view(attr->value) == "Disabled") return panels;
  if (bundle == nullptr || !bundle->HasResource("Help", "SeparatorPosition", "htm") ||
      !bundle->HasResource("Help", "TabMarginShift", "htm"))
    return panels;
  if (const ppd_attr_t* layout = ppdFindAttr_ALT(ppd, kLayoutSettingsAttribute);
      layout != nullptr && layout->value != nullptr) {
    const std::string suffix = GetAppResourceName(layout->value, 1);
    // A name with '/' or ".." is refused before the lookup, so it cannot name a path outside the
    // Help folder.
    if (suffix.find('/') != std::string::npos || suffix.find("..") != std::string::npos ||
        !bundle->HasResource("Help", "Margins_" + suffix, "htm"))
      return panels;
  }
  // The mode attribute's value becomes mode_, which names the exclusion list the panel reads.
  panels.push_back(std::make_unique<PrintFeaturesPDEkvq27>(host, bundle, attr->value));
  return panels;
}

}  // namespace kq::pde::featurespde
