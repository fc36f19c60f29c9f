/*
 * Builds and runs the modal setting windows that the features panel opens: the separator page
 * list, the tab and booklet margin windows with linked millimetre and inch fields, and the
 * single-number count windows. Each Build method creates the window's controls and hands ownership
 * to the window. Run must come after Build: it loads the current values into the widgets, applies
 * the unit rules, and runs the window modally through the host. In the margin windows the two unit
 * radios drive Hide rules, so only the chosen unit's field, stepper and labels show. The steppers
 * convert each value into the other unit. The page list is validated when the window is confirmed
 * and when it is cancelled.
 */
#include "feature_windows.h"

#include <algorithm>
#include <cmath>

#include "common/ticket/ticket_keys.h"
#include "features_tags.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/controls/static_text.h"
#include "pde/framework/util/localize.h"

namespace kq::pde::featurespde {
namespace {

constexpr const char* kHelpBook = "Help Viewer Title for Features";
// Each filter is a count of character ranges followed by the ranges: digits only, digits and
// point, or space, comma and digits.
constexpr InputFilterData kDigits = {1, {{'0', '9'}}};
constexpr InputFilterData kDigitsPoint = {2, {{'.', '.'}, {'0', '9'}}};
constexpr InputFilterData kPageChars = {3, {{' ', ' '}, {',', ','}, {'0', '9'}}};

// The same character set is given for both filter members, together with the key of the alert that
// goes with the field.
constexpr TextEditFilterData kTabMMFilter = {kDigitsPoint, kDigitsPoint, "Message22b"};
constexpr TextEditFilterData kTabInchFilter = {kDigitsPoint, kDigitsPoint, "Message22b2"};
constexpr TextEditFilterData kBookMMFilter = {kDigits, kDigits, "Message22e"};
constexpr TextEditFilterData kBookInchFilter = {kDigitsPoint, kDigitsPoint, "Message22e2"};
constexpr TextEditFilterData kNisFilter = {kDigits, kDigits, "Message22k"};
constexpr TextEditFilterData kPagesFilter = {kDigits, kDigits, "Message22l"};
constexpr TextEditFilterData kCopiesFilter = {kDigits, kDigits, "Message22m"};
constexpr TextEditFilterData kPageListFilter = {kPageChars, kPageChars, "Message22c"};

// Builds a constant kName whose ticket key is KQ_PRINT_SETTINGS_KEY applied to the stringised
// name; the entries below use key constants from the ticket keys header instead.
#define KQ_ACCESS(name) constexpr ControlAccessInfo k##name = {0, 0, KQ_PRINT_SETTINGS_KEY(#name), nullptr};
KQ_ACCESS(TabMarginMMTextEditTicket)
KQ_ACCESS(TabMarginInchesTextEditTicket)
KQ_ACCESS(TabMarginInchesShiftTicket)
KQ_ACCESS(TabMarginInchesRadioTicket)
KQ_ACCESS(TabMarginMMRadioTicket)
KQ_ACCESS(BookletMarginMMTextEditTicket)
KQ_ACCESS(BookletMarginInchesTextEditTicket)
KQ_ACCESS(BookletMarginInchesShiftTicket)
KQ_ACCESS(BookletMarginInchesRadioTicket)
KQ_ACCESS(BookletMarginMMRadioTicket)
KQ_ACCESS(NumInSequenceTextEditTicket)
KQ_ACCESS(OffsetStackingPagesTextEditTicket)
KQ_ACCESS(OffsetStackingUnitsTextEditTicket)
#undef KQ_ACCESS
constexpr ControlAccessInfo kTabMMShift = {0, 0, keys::kTabMarginMMShiftTicket, nullptr};
constexpr ControlAccessInfo kBookMMShift = {0, 0, keys::kBookletMarginMMShiftTicket, nullptr};
constexpr ControlAccessInfo kNisStep = {0, 0, keys::kNumInSequenceLArrowTicket, nullptr};
constexpr ControlAccessInfo kPagesStep = {0, 0, keys::kOffsetStackingPagesLArrowTicket, nullptr};
constexpr ControlAccessInfo kCopiesStep = {0, 0, keys::kOffsetStackingUnitsLArrowTicket, nullptr};
constexpr ControlAccessInfo kPageListAccess = {0, 0, keys::kSeparatorPageTicket, nullptr};
constexpr ControlAccessInfo kAutoFitAccess = {0, 0, keys::kAutoFitSwitchTicket, nullptr};

constexpr TextEditIniData kPageListIni = {"", "", 1, 99};
constexpr CheckBoxIniData kAutoFitIni = {0, 1, -1, "Booklet Margin Auto Fit Text"};
constexpr RadioIniData kTabInchRadioIni = {0, 0, -1, "Tab Margin Inches Radio Button Title",
                                        "Tab Margin Summary for Inches Radio Button Title"};
constexpr RadioIniData kTabMMRadioIni = {0, 1, -1, "Tab Margin MM Radio Button Title",
                                      "Tab Margin Summary for MM Radio Button Title"};
constexpr RadioIniData kBookInchRadioIni = {0, 0, -1, "Booklet Margin Inches Radio Button Title",
                                         "Booklet Margin Summary for Inches Radio Button Title"};
constexpr RadioIniData kBookMMRadioIni = {0, 1, -1, "Booklet Margin MM Radio Button Title",
                                       "Booklet Margin Summary for MM Radio Button Title"};

constexpr int32_t kTabMMControls[] = {kTabMMField, kTabMMStepper, kTabMMLabel, kTabMMUnit};
constexpr int32_t kTabInchControls[] = {kTabInchField, kTabInchStepper, kTabInchLabel, kTabInchUnit};
constexpr int32_t kBookMMControls[] = {kBookMMField, kBookMMStepper, kBookMMLabel, kBookMMUnit};
constexpr int32_t kBookInchControls[] = {kBookInchField, kBookInchStepper, kBookInchLabel, kBookInchUnit};

// All windows share the button title keys and the help book and differ only in button tags and
// help page; both offset windows open "PageOffset.htm".
constexpr WindowButtonsData Buttons(int ok, int cancel, int restore, int help, const char* page) {
  return {{ok, "OK Button Title"}, {cancel, "Cancel Button Title"}, {restore, "Default Button Title"},
          {help, "Help Button Text"}, page, kHelpBook};
}
constexpr WindowButtonsData kSepButtons = Buttons(kSepOk, kSepCancel, kSepDefault, kSepHelp, "SeparatorPosition.htm");
constexpr WindowButtonsData kTabButtons = Buttons(kTabOk, kTabCancel, kTabDefault, kTabHelp, "TabMarginShift.htm");
constexpr WindowButtonsData kBookButtons = Buttons(kBookOk, kBookCancel, kBookDefault, kBookHelp, "Margins.htm");
constexpr WindowButtonsData kNisButtons = Buttons(kNisOk, kNisCancel, kNisDefault, kNisHelp, "NumberInSequence.htm");
constexpr WindowButtonsData kPagesButtons = Buttons(kPagesOk, kPagesCancel, kPagesDefault, kPagesHelp, "PageOffset.htm");
constexpr WindowButtonsData kCopiesButtons =
    Buttons(kCopiesOk, kCopiesCancel, kCopiesDefault, kCopiesHelp, "PageOffset.htm");

// Unit conversions in single precision, as the printer's own tables round.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }
// Stepper values are integers of the field's smallest step: 127 (shown as "12.7") becomes
// floor(127 / 2.54 + 0.5) = 50, shown as "0.50". The result is clamped to the inch stepper's
// maximum of 59.
int32_t TabMMToInch(int32_t v) { return Clamp(static_cast<int32_t>(std::floor(static_cast<float>(v) / 2.54f + 0.5f)), 0, 59); }
// 50 becomes floor(127.0 + 0.5) = 127, clamped to the millimetre stepper's maximum of 150.
int32_t TabInchToMM(int32_t v) { return Clamp(static_cast<int32_t>(std::floor(static_cast<float>(v) * 2.54f + 0.5f)), 0, 150); }
// Booklet millimetres are whole numbers and inches have one decimal: 25 gives lround(9.84) = 10,
// and the result is clamped to 0..10.
int32_t BookMMToInch(int32_t v) { return Clamp(static_cast<int32_t>(std::lround(static_cast<float>(v) / 2.54f)), 0, 10); }
// 10 gives lround(25.4) = 25, clamped to 0..25.
int32_t BookInchToMM(int32_t v) { return Clamp(static_cast<int32_t>(std::lround(static_cast<float>(v) * 2.54f)), 0, 25); }

std::string Tr(ControlOwner& owner, const char* key) {
  // Falls back to the key itself when the localize table has no entry.
  return Translate(owner.GetPDEBundleRef(), key, owner.GetLocalizeTableName()).value_or(key);
}

}  // namespace

// ---- page list ----

int SepPageListEMF::Check(std::string_view text) {
  // Returns 0 when valid, 1 for a bad format (shown as Message22c) and 2 for too many pages
  // (Message22d). Text longer than 99 characters is a format error.
  if (text.empty() || text.size() > 99) return 1;
  std::string s;
  for (char c : text) {
    if (c != ' ' && c != ',' && (c < '0' || c > '9')) return 1;
    // Spaces are dropped before splitting, so "1 2" reads as 12 and "3, 5" as "3,5".
    if (c != ' ') s += c;
  }
  if (s.empty() || s.front() == ',' || s.back() == ',' || s.find(",,") != std::string::npos) return 1;
  // 20 commas mean 21 pages, one more than allowed.
  if (std::count(s.begin(), s.end(), ',') >= 20) return 2;
  size_t start = 0;
  // Each pass handles one piece. After the last one `start` becomes size() + 1 and the loop ends;
  // the earlier checks guarantee that every piece is non-empty.
  while (start <= s.size()) {
    size_t end = s.find(',', start);
    if (end == std::string::npos) end = s.size();
    const std::string piece = s.substr(start, end - start);
    if (piece.size() > 4) return 1;
    const int n = std::stoi(piece);
    // Pages run from 2 to 9999, so "1,5" is refused; pieces longer than four digits were already
    // refused above, which keeps std::stoi in range.
    if (n < 2 || n > 9999) return 1;
    start = end + 1;
  }
  return 0;
}

std::string SepPageListEMF::Committed(std::string_view text) {
  std::vector<long> pages;
  std::string piece;
  auto flush = [&] {
    // Only the first nine digits of a run are parsed, which keeps std::stol within range.
    if (!piece.empty()) pages.push_back(std::stol(piece.substr(0, 9)));
    piece.clear();
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') piece += c;
    else if (c == ',') flush();
  }
  flush();
  // Pages are stored sorted and space-separated, with duplicates kept: "12, 3,5" becomes "3 5 12".
  std::sort(pages.begin(), pages.end());
  std::string out;
  for (long p : pages) out += (out.empty() ? "" : " ") + std::to_string(p);
  return out;
}

std::string SepPageListEMF::Shown(std::string_view committed) {
  std::string out;
  std::string piece;
  auto flush = [&] {
    // Any non-digit ends a number and std::stol drops leading zeros, so "3 5 12" is shown as
    // "3,5,12" and "007" as "7".
    if (!piece.empty()) out += (out.empty() ? "" : ",") + std::to_string(std::stol(piece.substr(0, 9)));
    piece.clear();
  };
  for (char c : committed) {
    if (c >= '0' && c <= '9') piece += c;
    else flush();
  }
  flush();
  return out;
}

void SepPageListEMF::SetValueFromUIToControl() {
  const std::string committed = Committed(UIText());
  StoreText(DataBlock(), committed);
  // The data size follows the stored text's length, so an empty list stores size 0.
  ctrlDataSize = static_cast<uint32_t>(committed.size());
}

bool SepPageListEMF::SetControlValueToUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return false;
  ControlPtr->SetStringValue(Shown(Text()));
  // Reads the text back so the control's UI copy matches what is now shown.
  GetValueFromUI();
  return true;
}

bool SepPageListEMF::TakesPart() const {
  // Disabled or hidden lists are skipped by both validations.
  return ControlPtr != nullptr && ControlPtr->IsEnabled() && !ControlPtr->IsHidden();
}

void SepPageListEMF::ShowError(int error) {
  static constexpr const char* kOk[] = {"Alert OK Btn"};
  ShowMessageAlert(ctrlParentPanelPtr, error == 2 ? "Message22d" : "Message22c", {}, kOk);
  // Focus returns to the list after the alert so the user can correct it.
  if (ControlPtr != nullptr) ControlPtr->TakeFocus();
}

bool SepPageListEMF::InvalidateData() {
  if (!TakesPart()) return true;
  // The widget is read first so that the check sees the text the user typed, not the last
  // committed text.
  GetValueFromUI();
  const int error = Check(UIText());
  if (error == 0) return true;
  ShowError(error);
  return false;
}

bool SepPageListEMF::InvalidateDataOnCancel() {
  // Uses the committed text, not the widget: cancelling is refused only when an active list holds
  // no pages.
  if (!TakesPart() || !Text().empty()) return true;
  ShowError(1);
  return false;
}

// ---- windows ----

int SettingWndEMF::Run() {
  if (windowRef == nullptr) return -1;
  // Values are loaded before the unit rules so that the visible unit follows the loaded radio
  // values; a missing window or host gives -1 without running.
  SetCurrentValueToUI();
  ApplyWindowRules();
  api::HostCallback* host = GetCurrentPDECallbackObj();
  return host != nullptr ? host->RunModal(*this) : -1;
}

void SettingWndEMF::RestoreDefaults() {
  PopupWinInPanelEMF::RestoreDefaults();
  // The base restores the radio defaults, so the unit is shown again from the millimetre radio's
  // restored widget value.
  if (mmRadio_ != nullptr) ShowUnit(mmRadio_->GetControlPtr()->IntValue() == 1);
}

void SettingWndEMF::ApplyWindowRules() {
  // Millimetres are shown unless the inch radio is set and the millimetre radio is not; this reads
  // the controls' values, not the widgets.
  if (mmRadio_ != nullptr) ShowUnit(mmRadio_->Value() == 1 || inchRadio_->Value() != 1);
}

void SettingWndEMF::ShowUnit(bool mm) {
  if (mmRadio_ == nullptr || inchRadio_ == nullptr) return;
  mmRadio_->GetControlPtr()->SetIntValue(mm ? 1 : 0);
  inchRadio_->GetControlPtr()->SetIntValue(mm ? 0 : 1);
  // The radios' widget values are copied back into the controls so that the committed radio values
  // match the visible unit.
  mmRadio_->GetValueFromUI();
  inchRadio_->GetValueFromUI();
  // Millimetres hide the inch controls and inches hide the millimetre ones; both rules exist only
  // after AddUnitRadios.
  hideInch_->Set(mm);
  hideMM_->Set(!mm);
}

int SettingWndEMF::DisplayStyle() const {
  if (mmRadio_ == nullptr || inchRadio_ == nullptr) return -1;
  const int mm = mmRadio_->GetControlPtr()->IntValue();
  const int inch = inchRadio_->GetControlPtr()->IntValue();
  // 0 is inches and 1 millimetres; any other combination, or a window without radios, gives -1.
  if (inch == 1 && mm == 0) return 0;
  if (mm == 1 && inch == 0) return 1;
  return -1;
}

void SettingWndEMF::AddLabel(InterfaceWindow* window, int tag, const char* key) {
  auto label = std::make_unique<StaticTextEditControlEMF>();
  label->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, PreferenceScope::CurrentUser, nullptr, key);
  RunTimeAddNewControl(std::move(label));
}

NumberStepperEMF* SettingWndEMF::AddPair(InterfaceWindow* window, const PairRecord& s) {
  const PreferenceScope user = PreferenceScope::CurrentUser;
  auto field = std::make_unique<NumberFieldEMF>();
  field->CreateControl(window->ViewWithTag(s.fieldTag), &s.fieldIni, nullptr, s.fieldAccess, user, s.filter);
  field->SetUnit(s.unit);
  auto stepper = std::make_unique<NumberStepperEMF>();
  stepper->LittleArrayControl(window->ViewWithTag(s.stepperTag), &s.stepperIni, nullptr, s.stepperAccess, user,
                              s.titleKey);
  field->SetStepper(stepper.get());
  stepper->SetField(field.get());
  // The raw pointer is taken before ownership moves; moving the unique_ptr does not move the
  // object, so the pointer stays valid while the window holds it.
  NumberStepperEMF* result = stepper.get();
  RunTimeAddNewControl(std::move(field));
  RunTimeAddNewControl(std::move(stepper));
  return result;
}

void SettingWndEMF::AddUnitRadios(InterfaceWindow* window, int mmTag, int inchTag, const RadioIniData* mmIni,
                                  const RadioIniData* inchIni, const ControlAccessInfo* mmAccess,
                                  const ControlAccessInfo* inchAccess, ControlIdList mmControls,
                                  ControlIdList inchControls, NumberFieldEMF* mmField, NumberFieldEMF* inchField) {
  const PreferenceScope user = PreferenceScope::CurrentUser;
  // The group only lists the two radios; the window owns them through RunTimeAddNewControl below.
  RadioGroupEMF* group = AdoptRadioGroup(std::make_unique<RadioGroupEMF>());
  auto inch = std::make_unique<UnitRadioEMF>();
  inch->RadioButton(window->ViewWithTag(inchTag), inchIni, nullptr, inchAccess, user);
  // Each radio's left field is the other unit's field: the inch radio gets the millimetre field
  // and the millimetre radio the inch field.
  inch->SetLeftField(mmField);
  auto mm = std::make_unique<UnitRadioEMF>();
  mm->RadioButton(window->ViewWithTag(mmTag), mmIni, nullptr, mmAccess, user);
  mm->SetLeftField(inchField);
  inchRadio_ = inch.get();
  mmRadio_ = mm.get();
  group->RunTimeAddNewControl(inch.get());
  group->RunTimeAddNewControl(mm.get());
  // Either switch shows millimetres exactly when the millimetre radio ends up set.
  inch->onSwitch = [this] { ShowUnit(inchRadio_->GetControlPtr()->IntValue() != 1); };
  mm->onSwitch = [this] { ShowUnit(mmRadio_->GetControlPtr()->IntValue() == 1); };
  RunTimeAddNewControl(std::move(inch));
  RunTimeAddNewControl(std::move(mm));
  // The Hide rules are created last; ShowUnit uses them, and the switch handlers cannot run before
  // Build has finished.
  hideMM_ = AddRule(RuleEffect::Hide, mmControls);
  hideInch_ = AddRule(RuleEffect::Hide, inchControls);
}

void SeparatorWndEMF::Build(InterfaceWindow* window) {
  PopupWinInPanel(window, "Separator Window Title String");
  if (window == nullptr) return;
  AddLabel(window, kSepStatic, "Separator Page Statics Text");
  auto list = std::make_unique<SepPageListEMF>();
  list->CreateControl(window->ViewWithTag(kSepPageList), &kPageListIni, nullptr, &kPageListAccess,
                      PreferenceScope::CurrentUser, &kPageListFilter);
  list_ = list.get();
  RunTimeAddNewControl(std::move(list));
  AddLabel(window, kSepSideStatic, "Separator Location Side Title");
  AddWindowButtons(window, kSepButtons);
}

void SeparatorWndEMF::Reject() {
  // A cancel with an active but empty page list shows the error, then resets the panel's separator
  // list to its default and commits it, so the panel is not left asking for separator pages that
  // were never given.
  if (list_ != nullptr && !list_->InvalidateDataOnCancel() && pParentPane != nullptr) {
    if (BaseControlEMF* separators = pParentPane->GetPanelControl(kSeparatorList)) {
      separators->SetDefaultValueToUI();
      separators->SimulationUIEventHandler();
      separators->GetValueFromUI();
      separators->SetValueFromUIToControl();
    }
  }
  PopupWinInPanelEMF::Reject();
}

void MarginWndEMF::BuildTab(InterfaceWindow* window) {
  PopupWinInPanel(window, "Tab Margin Window Title String");
  if (window == nullptr) return;
  AddLabel(window, kTabMMLabel, "Tab Margin MM Static Text");
  AddLabel(window, kTabInchLabel, "Tab Margin Inch Static Text");
  AddLabel(window, kTabMMUnit, "Tab Margin MM Side Static Text");
  AddLabel(window, kTabInchUnit, "Tab Margin Inch Side Static Text");
  static const PairRecord kMM = {kTabMMField, kTabMMStepper, {1, 0, 150}, {"0.0", "12.7", 1, 4}, &kTabMMFilter,
                               &kTabMarginMMTextEditTicket, {0, 127, 0, 0, 150, 1}, &kTabMMShift, "Tab Margin Text"};
  static const PairRecord kInch = {kTabInchField, kTabInchStepper, {2, 0, 59}, {"0.00", "0.50", 1, 4}, &kTabInchFilter,
                                 &kTabMarginInchesTextEditTicket, {0, 50, 0, 0, 59, 1}, &kTabMarginInchesShiftTicket,
                                 "Tab Margin Text"};
  NumberStepperEMF* mm = AddPair(window, kMM);
  NumberStepperEMF* inch = AddPair(window, kInch);
  // The millimetre stepper gets write factor 1 here and 2 in the booklet window.
  mm->SetWriteFactor(1);
  // The steppers are linked both ways, each with the conversion into the other's unit.
  mm->SetOther(inch, TabMMToInch);
  inch->SetOther(mm, TabInchToMM);
  mmField_ = mm->Field();
  inchField_ = inch->Field();
  AddUnitRadios(window, kTabMMRadio, kTabInchRadio, &kTabMMRadioIni, &kTabInchRadioIni,
                &kTabMarginMMRadioTicket, &kTabMarginInchesRadioTicket, kTabMMControls, kTabInchControls, mmField_,
                inchField_);
  AddWindowButtons(window, kTabButtons);
}

void MarginWndEMF::BuildBooklet(InterfaceWindow* window) {
  PopupWinInPanel(window, "Booklet Margin Window Title String");
  // Set before the null check so that AddSummary always uses the booklet keys for this window.
  booklet_ = true;
  if (window == nullptr) return;
  AddLabel(window, kBookMMLabel, "Booklet Margin MM Static Text");
  AddLabel(window, kBookInchLabel, "Booklet Margin Inch Static Text");
  AddLabel(window, kBookMMUnit, "Booklet Margin MM Side Static Text");
  AddLabel(window, kBookInchUnit, "Booklet Margin Inch Side Static Text");
  auto autoFit = std::make_unique<CheckBoxEMF>();
  autoFit->CheckBox(window->ViewWithTag(kBookAutoFit), &kAutoFitIni, nullptr, &kAutoFitAccess,
                    PreferenceScope::CurrentUser);
  autoFit_ = autoFit.get();
  RunTimeAddNewControl(std::move(autoFit));
  static const PairRecord kMM = {kBookMMField, kBookMMStepper, {0, 0, 25}, {"0", "0", 1, 2}, &kBookMMFilter,
                               &kBookletMarginMMTextEditTicket, {0, 0, 0, 0, 25, 1}, &kBookMMShift,
                               "Booklet Margin Text"};
  static const PairRecord kInch = {kBookInchField, kBookInchStepper, {1, 0, 10}, {"0.0", "0.0", 1, 3}, &kBookInchFilter,
                                 &kBookletMarginInchesTextEditTicket, {0, 0, 0, 0, 10, 1},
                                 &kBookletMarginInchesShiftTicket, "Booklet Margin Text"};
  NumberStepperEMF* mm = AddPair(window, kMM);
  NumberStepperEMF* inch = AddPair(window, kInch);
  mm->SetWriteFactor(2);
  mm->SetOther(inch, BookMMToInch);
  inch->SetOther(mm, BookInchToMM);
  mmField_ = mm->Field();
  inchField_ = inch->Field();
  AddUnitRadios(window, kBookMMRadio, kBookInchRadio, &kBookMMRadioIni, &kBookInchRadioIni,
                &kBookletMarginMMRadioTicket, &kBookletMarginInchesRadioTicket, kBookMMControls, kBookInchControls,
                mmField_, inchField_);
  AddWindowButtons(window, kBookButtons);
}

void MarginWndEMF::AddSummary(api::SummaryInfo& summary) {
  // A window that was never built has no fields and adds nothing.
  if (mmField_ == nullptr) return;
  const int style = DisplayStyle();
  // Style 0 uses the inch field; millimetres and the undecided style -1 both use the millimetre
  // field.
  const NumberFieldEMF* field = style == 0 ? inchField_ : mmField_;
  const char* unitKey = booklet_ ? (style == 0 ? "Booklet Margin Inch Side Static Text" : "Booklet Margin MM Side Static Text")
                                 : (style == 0 ? "Tab Margin Inch Side Static Text" : "Tab Margin MM Side Static Text");
  std::string value = FormatNumber(field->Stepper()->Value(), field->Unit().decimals) + " ";
  // The unit name is added only when exactly one radio is set; otherwise the value ends with a
  // bare space.
  if (style >= 0) value += Tr(*this, unitKey);
  AddSummaryEntry(summary, Tr(*this, booklet_ ? "Booklet Margin Text" : "Tab Margin Text"), value);
  // The auto-fit line is added only when that check box is summarised.
  if (autoFit_ != nullptr && autoFit_->ToGetSummaryText()) {
    AddSummaryEntry(summary, Tr(*this, "Booklet Margin Auto Fit Text"), Tr(*this, autoFit_->Value() == 1 ? "On" : "Off"));
  }
}

void CountWndEMF::Build(InterfaceWindow* window, Kind kind) {
  // kind_ is set before any return so that AddSummary picks the right key even for a window that
  // failed to build.
  kind_ = kind;
  // The records bound the values to 1–254 for number in sequence, 2–65000 for pages per offset and
  // 2–9999 for copies per offset.
  static const PairRecord kNis = {kNisField, kNisStepper, {0, 1, 254}, {"3", "3", 1, 3}, &kNisFilter,
                                &kNumInSequenceTextEditTicket, {0, 3, 0, 1, 254, 1}, &kNisStep,
                                "Number In Sequence Text"};
  static const PairRecord kPages = {kPagesField, kPagesStepper, {0, 2, 65000}, {"2", "2", 1, 5}, &kPagesFilter,
                                  &kOffsetStackingPagesTextEditTicket, {0, 2, 0, 2, 65000, 1}, &kPagesStep,
                                  "Offset Stacking Pages Text"};
  static const PairRecord kCopies = {kCopiesField, kCopiesStepper, {0, 2, 9999}, {"2", "2", 1, 4}, &kCopiesFilter,
                                   &kOffsetStackingUnitsTextEditTicket, {0, 2, 0, 2, 9999, 1}, &kCopiesStep,
                                   "Offset Stacking Copies Text"};
  switch (kind) {
    case Kind::NumberInSequence:
      PopupWinInPanel(window, "Number In Sequence Window Title String");
      if (window == nullptr) return;
      AddLabel(window, kNisLabel, "Number In Sequence Static Text");
      // Only the chosen kind's pair is created; field_ stays null when the window is missing, and
      // AddSummary then adds nothing.
      field_ = AddPair(window, kNis)->Field();
      AddWindowButtons(window, kNisButtons);
      break;
    case Kind::PagesPerOffset:
      PopupWinInPanel(window, "Offset Per Page Window Title String");
      if (window == nullptr) return;
      AddLabel(window, kPagesLabel, "Offset Stacking Pages Static Text");
      field_ = AddPair(window, kPages)->Field();
      AddWindowButtons(window, kPagesButtons);
      break;
    case Kind::CopiesPerOffset:
      PopupWinInPanel(window, "Offset Per Copy Window Title String");
      if (window == nullptr) return;
      AddLabel(window, kCopiesLabel, "Offset Stacking Copies Static Text");
      field_ = AddPair(window, kCopies)->Field();
      AddWindowButtons(window, kCopiesButtons);
      break;
  }
}

void CountWndEMF::AddSummary(api::SummaryInfo& summary) {
  if (field_ == nullptr) return;
  const char* key = kind_ == Kind::NumberInSequence ? "Number In Sequence Text"
                    : kind_ == Kind::PagesPerOffset ? "Offset Stacking Pages Text"
                                                    : "Offset Stacking Copies Text";
  // Count values have no decimals and are written as plain integers.
  AddSummaryEntry(summary, Tr(*this, key), std::to_string(field_->Stepper()->Value()));
}

}  // namespace kq::pde::featurespde
