/*
 * Drives a pop-up list from one PPD option. The list items come from the choice records kept in
 * ctrlPPDInfoArrayRef, the marked choices come from the option's PDEChoiceEMF list, and each
 * item's enabled state follows the conflict field of its record. Data values are 1-based: a value
 * v stands for the choice at position v - 1, and values below 1 mean no choice. CreateControl must
 * run before InitializeCtrl, and UpdateConflictsPanelControlFromPPD does nothing until
 * InitializeCtrl has finished. PPDPopupControlExtEMF builds its own headless list widget and
 * places it in a row of a group box; an option without a title gets no widget.
 */
#include "pde/framework/ppdcontrols/ppd_popup.h"

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde {

void PPDPopupControlEMF::CreateControl(api::Widget* widget, const char* keyword, const ListIniData* ini,
                                       const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                       PreferenceScope user, int titleControlId) {
  PopupControlEMF::CreateControl(widget, ini, constrain, access, user);
  // A record must exist because InitializeCtrl writes the PPD default into it.
  if (!ini_) ini_ = ListIniData{};
  kPPDMainKey = keyword != nullptr ? keyword : "";
  ctrlIDTitleExPtr = titleControlId;
  // Keeps conflict updates from touching records that have not been built yet.
  initialised_ = false;
}

bool PPDPopupControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  const XPPDMap* map = OwnerMap(ctrlParentPanelPtr);
  // Without the PPD or the owner's constraint map, nothing is built and no data block is
  // allocated.
  if (ppd == nullptr || map == nullptr) return false;
  Rebuild(ppd, map);
  // The records are rebuilt just above, so the menu is filled from the current records.
  ReInitializeMenu(ppd);
  m_ptPPDOptions = ppdFindOption(ppd, kPPDMainKey.c_str());
  // The old choices are kept when the option yields none.
  if (auto choices = ArrayFromPPDOption(m_ptPPDOptions)) m_paPPDChoices = std::move(*choices);
  if (const auto def = GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str())) {
    // The default is stored 1-based; a default name missing from the records leaves the record's
    // default unchanged.
    if (const auto v = GetDefaultValueFromPPD(*def)) ini_->defaultValue = *v;
  }
  titleTextRef = OptionTitle(m_ptPPDOptions);
  if (titleTextRef) SetTitleWithCFStringEx(*titleTextRef);
  AllocateBlocks(sizeof(int32_t));
  ctrlDataSize = sizeof(int32_t);
  initialised_ = true;
  ApplyAbsence(*this, ctrlParentPanelPtr, Present());
  return true;
}

void PPDPopupControlEMF::HideWhenAbsent(std::initializer_list<int32_t> companions) {
  PPDBinding::HideWhenAbsent(companions);
  // The title label is hidden along with the list when the option is absent.
  if (ctrlIDTitleExPtr >= 0) absentCompanions.push_back(ctrlIDTitleExPtr);
}

void PPDPopupControlEMF::ReInitializeMenu(ppd_file_t*) {
  if (ControlPtr == nullptr) return;
  ControlPtr->RemoveAllItems();
  int row = 0;
  for (const UIChoiceRecord& r : ctrlPPDInfoArrayRef) {
    // Field 2 gives the item title and field 1 the choice name. A title longer than
    // kListItemTitleMax is shown empty, and row numbers equal record positions.
    ControlPtr->AddItem(r[2].size() > kListItemTitleMax ? std::string() : r[2]);
    ControlPtr->SetItemRepresentedObject(row++, r[1]);
  }
  ControlPtr->SelectRow(0);
}

std::optional<int32_t> PPDPopupControlEMF::GetDefaultValueFromPPD(std::string_view defaultChoice) const {
  const int position = GetSFStringArrayIndex(defaultChoice);
  if (position < 0) return std::nullopt;
  // Stored 1-based: a default found at record 2 gives 3.
  return position + 1;
}

int PPDPopupControlEMF::GetSFStringArrayIndex(std::string_view choice) const {
  for (size_t i = 0; i < ctrlPPDInfoArrayRef.size(); ++i) {
    if (ctrlPPDInfoArrayRef[i][1] == choice) return static_cast<int>(i);
  }
  return -1;
}

void PPDPopupControlEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  if (!initialised_) return;
  // The records are rebuilt so that their conflict field reflects the current marks.
  Rebuild(ppd, OwnerMap(ctrlParentPanelPtr));
  if (ControlPtr == nullptr) return;
  for (size_t i = 0; i < ctrlPPDInfoArrayRef.size(); ++i)
    ControlPtr->SetItemEnabled(static_cast<int>(i), ctrlPPDInfoArrayRef[i][3] != kConflictTrue);
}

bool PPDPopupControlEMF::GetValueToPreset() {
  if (!HasBlocks()) return false;
  ppd_file_t* ppd = OwnerPPD(ctrlParentPanelPtr);
  const int position = GetIndexOfMarkedOptionWithKey(m_ptPPDOptions, ppd, kPPDMainKey.c_str());
  // A marked choice outside the records, or no mark at all (-1), leaves the data block unchanged.
  if (position < 0 || static_cast<size_t>(position) >= ctrlPPDInfoArrayRef.size()) return false;
  ConvertFromPresetIndex(position);
  return true;
}

int PPDPopupControlEMF::Open() {
  ppd_file_t* ppd = OwnerPPD(ctrlParentPanelPtr);
  // Conflicts are refreshed before the preset so that disabled items are correct when the value is
  // shown.
  UpdateConflictsPanelControlFromPPD(ppd);
  GetValueToPreset();
  SetControlValueToUI();
  SimulationUIEventHandler();
  return 0;
}

bool PPDPopupControlEMF::PPDMarkOptionByIndex(ppd_file_t* ppd, int position) {
  return MarkChoiceAt(ctrlParentPanelPtr, ppd, m_paPPDChoices, position);
}

bool PPDPopupControlEMF::SetPPD(ppd_file_t* ppd) {
  // Without a widget, position -1 is passed to MarkChoiceAt.
  return PPDMarkOptionByIndex(ppd, ControlPtr != nullptr ? ControlPtr->SelectedRow() : -1);
}

bool PPDPopupControlEMF::RestorePPD(ppd_file_t* ppd) {
  const int32_t v = DataValue();
  // A value below 1 names no choice, so nothing is marked and the call counts as success.
  if (v < 1) return true;
  return PPDMarkOptionByIndex(ppd, v - 1);
}

bool PPDPopupControlEMF::UIEventHandler() {
  ppd_file_t* ppd = OwnerPPD(ctrlParentPanelPtr);
  // UiValue is 1-based here: a refused change with UiValue 3 puts the list back on row 2, and 0 is
  // clamped to row 0.
  const int32_t before = UiValue();
  if (SetPPD(ppd)) {
    if (ctrlParentPanelPtr != nullptr) ctrlParentPanelPtr->UpdateConflictsPanelControlFromPPD(ppd);
    valueDidChange = true;
  } else if (ControlPtr != nullptr) {
    ControlPtr->SelectRow(before - 1 < 0 ? 0 : before - 1);
  }
  // The base handler runs whether or not the mark was accepted.
  const bool handled = PopupControlEMF::UIEventHandler();
  // The change callback fires only when the widget's value differs from the value before the
  // event.
  if (onUserChange && WidgetValue() != before) onUserChange();
  return handled;
}

std::string PPDPopupControlEMF::ShownChoice() {
  if (ControlPtr == nullptr) return "";
  return ChoiceName(m_paPPDChoices, ControlPtr->SelectedRow()).value_or("");
}

bool PPDPopupControlEMF::SelectChoice(std::string_view choice) {
  const int position = GetSFStringArrayIndex(choice);
  if (position < 0 || ControlPtr == nullptr) return false;
  ControlPtr->SelectRow(position);
  // The result of SetPPD is ignored, so true is returned once the row is selected, even if the
  // host refused the mark.
  SetPPD(OwnerPPD(ctrlParentPanelPtr));
  SimulationUIEventHandler();
  GetValueFromUI();
  // Commits the UI value into the data block after the simulated event has run.
  SetValueFromUIToControl();
  return true;
}

bool PPDPopupControlEMF::ReloadFromPPD() {
  const int before = ControlPtr != nullptr ? ControlPtr->SelectedRow() : -1;
  GetValueToPreset();
  SetControlValueToUI();
  // Without a widget, the answer is always false.
  return ControlPtr != nullptr && ControlPtr->SelectedRow() != before;
}

bool PPDPopupControlEMF::SetControlValueToUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return false;
  const int before = ControlPtr->SelectedRow();
  ShowValue(DataValue());
  // valueDidChange is set only when showing the data value actually moved the selection.
  if (ControlPtr->SelectedRow() != before) valueDidChange = true;
  return true;
}

void PPDPopupControlEMF::SetDefaultValueToUI() {
  PopupControlEMF::SetDefaultValueToUI();
  // Marks the row the base call selected, keeping the PPD in line with the shown default.
  SetPPD(OwnerPPD(ctrlParentPanelPtr));
}

std::string PPDPopupControlEMF::GetUISelectStr() {
  // Converts the 1-based data value to a position; an out-of-range value gives "".
  return ChoiceName(m_paPPDChoices, DataValue() - 1).value_or("");
}

void PPDPopupControlEMF::GetSummaryText(api::SummaryInfo& summary) {
  if (ToGetSummaryText()) AddSummaryLine(summary);
}

void PPDPopupControlEMF::AddSummaryLine(api::SummaryInfo& summary) {
  if (!HasBlocks() || !titleTextRef) return;
  const int position = DataValue() - 1;
  // The bounds check uses the choice list, not the records.
  if (position < 0 || static_cast<size_t>(position) >= m_paPPDChoices.size()) return;
  AddSummaryEntry(summary, *titleTextRef, m_paPPDChoices[static_cast<size_t>(position)].userTitle());
}

void PPDPopupControlEMF::SetTitleWithCFStringEx(std::string_view title) {
  if (ctrlIDTitleExPtr < 0 || ctrlParentPanelPtr == nullptr) return;
  if (BaseControlEMF* label = ctrlParentPanelPtr->GetPanelControl(ctrlIDTitleExPtr)) {
    // Appends a colon: "Resolution" is shown as "Resolution:".
    const std::string text = std::string(title) + ":";
    label->SetExternalValueToUI(text.c_str(), text.size());
  }
}

void PPDPopupControlEMF::HideTitleCtrl() {
  if (ctrlIDTitleExPtr < 0 || ctrlParentPanelPtr == nullptr) return;
  if (BaseControlEMF* label = ctrlParentPanelPtr->GetPanelControl(ctrlIDTitleExPtr)) {
    if (label->GetControlPtr() != nullptr) label->GetControlPtr()->SetHidden(true);
  }
}

api::ControlView PPDPopupControlEMF::View() const {
  api::ControlView v = PopupControlEMF::View();
  v.ppdKey = kPPDMainKey;
  return v;
}

void PPDPopupControlExtEMF::CreateControl(const char* keyword, const ListIniData* ini,
                                          const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                          PreferenceScope user, double totalLength, double titleLength,
                                          BaseControlEMF* titleCtrl, int row, int group, api::Widget* parentGroup,
                                          const PPDCtrlPositionData* position) {
  // The key is cut to 254 characters. It is kept in this member because InitializeCtrl looks the
  // option up by it.
  ppdKeyCStr = std::string(keyword != nullptr ? keyword : "").substr(0, 254);
  // The control owns its widget, and passes -1 below, so no panel title label is used.
  ownWidget_ = std::make_unique<HeadlessWidget>(api::WidgetKind::List, 0);
  PPDPopupControlEMF::CreateControl(ownWidget_.get(), ppdKeyCStr.c_str(), ini, constrain, access, user, -1);
  SetGroup(group);
  indexInPanel = row;
  parentGroupBox = parentGroup;
  ppdCtrlPositionDataPtr = position;
  titleTextPtr = titleCtrl;
  // Only x, width and height are set here; y waits for InitializeCtrl. For example, left 10, title
  // 80 and total 300 give x 90 and width 220.
  ListCtrlBounds = {position != nullptr ? position->left + titleLength : titleLength, 0, totalLength - titleLength,
                    kExtRowHeight};
}

double PPDPopupControlExtEMF::GetControlPosition() const {
  return ppdCtrlPositionDataPtr != nullptr ? ExtRowY(*ppdCtrlPositionDataPtr, indexInPanel) : 0;
}

bool PPDPopupControlExtEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  // The row position is computed before anything else, so it is set even when creation fails.
  ListCtrlBounds.y = GetControlPosition();
  if (ppd != nullptr && !OptionTitle(ppdFindOption(ppd, ppdKeyCStr.c_str()))) {
    // ControlPtr is cleared before the widget is destroyed, so no pointer to the freed widget
    // remains.
    ControlPtr = nullptr;  // an option without title gets no widget
    ownWidget_.reset();
    return false;
  }
  const bool ok = PPDPopupControlEMF::InitializeCtrl(bundle, ppd);
  // The PPD default that the base call found is kept for SetControlValueToDefault; otherwise it
  // stays 1, the first choice.
  if (ok && ini_) defaultValue = ini_->defaultValue;
  return ok;
}

void PPDPopupControlExtEMF::SetControlValueToDefault() {
  if (!HasBlocks()) return;
  SetDataValue(defaultValue);
}

void PPDPopupControlExtEMF::ResetStatus() {
  ctrlConstrainCount = 0;
  ctrlHideCount = 0;
  if (ControlPtr != nullptr) ControlPtr->SetEnabled(true);
}

}  // namespace kq::pde
