/*
 * Binds check boxes to a two-choice PPD option. InitializeCtrl loads the choice records, the
 * option, its choices and its title from the PPD and the owner's constraint map. PositionForValue
 * maps the control's 0 or 1 to a choice position, which PPDBinding marks. An accepted change
 * refreshes the owner's conflict display. Open refreshes the records, presets the value from the
 * PPD's marked choice and shows it. The Ext variant owns a headless widget in a group box row and
 * enables itself from the conflict records.
 */
#include "pde/framework/ppdcontrols/ppd_check_box.h"

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde {

void PPDCheckBoxEMF::PPDCheckBox(api::Widget* widget, const char* keyword, const CheckBoxIniData* ini,
                                 const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                 PreferenceScope user) {
  CheckBox(widget, ini, constrain, access, user);
  kPPDMainKey = keyword != nullptr ? keyword : "";
  // Cleared so that UpdateConflictsPanelControlFromPPD skips its rebuild until InitializeCtrl has
  // had both a PPD and a map.
  initialised_ = false;
}

bool PPDCheckBoxEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  StateControlEMF::InitializeCtrl(bundle, ppd);
  const XPPDMap* map = OwnerMap(ctrlParentPanelPtr);
  // Returns true without setting initialised_ or applying absence, and the choices stay as they
  // were.
  if (ppd == nullptr || map == nullptr) return true;
  Rebuild(ppd, map);
  m_ptPPDOptions = ppdFindOption(ppd, kPPDMainKey.c_str());
  if (auto choices = ArrayFromPPDOption(m_ptPPDOptions)) m_paPPDChoices = std::move(*choices);
  titleTextRef = OptionTitle(m_ptPPDOptions);
  if (titleTextRef && ControlPtr != nullptr) ControlPtr->SetTitle(*titleTextRef);
  if (const auto def = GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str())) defaultValue_ = GetDefaultValueFromPPD(*def);
  initialised_ = true;
  // Runs after m_paPPDChoices is filled, because Present reads it.
  ApplyAbsence(*this, ctrlParentPanelPtr, Present());
  return true;
}

int PPDCheckBoxEMF::PositionForValue(int32_t value) const {
  // Example: with records whose first second field is "False", value 1 gives position 1 and -1
  // stays -1. Otherwise, value 0 gives 1 and any other value gives 0.
  const bool falseFirst = !ctrlPPDInfoArrayRef.empty() && ctrlPPDInfoArrayRef[0][1] == "False";
  if (falseFirst) return value;
  return value == 0 ? 1 : 0;
}

void PPDCheckBoxEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  if (initialised_) Rebuild(ppd, OwnerMap(ctrlParentPanelPtr));
}

bool PPDCheckBoxEMF::GetValueToPreset() {
  if (!HasBlocks()) return false;
  ppd_file_t* ppd = OwnerPPD(ctrlParentPanelPtr);
  // The marked position only gates the preset: a position outside the records presets nothing and
  // returns false.
  const int position = GetIndexOfMarkedOptionWithKey(m_ptPPDOptions, ppd, kPPDMainKey.c_str());
  if (position < 0 || static_cast<size_t>(position) >= ctrlPPDInfoArrayRef.size()) return false;
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, kPPDMainKey.c_str());
  // The value follows the marked choice's name, not its position. With no marked choice, the data
  // value is left as it is and true is still returned.
  if (marked != nullptr) SetDataValue(std::string_view(marked->choice) == "True" ? 1 : 0);
  return true;
}

int PPDCheckBoxEMF::Open() {
  ppd_file_t* ppd = OwnerPPD(ctrlParentPanelPtr);
  // Order: records are refreshed, then the marked choice is read into the data value, then that
  // value is shown, then the simulated event runs.
  UpdateConflictsPanelControlFromPPD(ppd);
  GetValueToPreset();
  SetControlValueToUI();
  SimulationUIEventHandler();
  return 0;
}

bool PPDCheckBoxEMF::PPDMarkOptionByIndex(ppd_file_t* ppd, int position) {
  return MarkChoiceAt(ctrlParentPanelPtr, ppd, m_paPPDChoices, position);
}

bool PPDCheckBoxEMF::SetPPD(ppd_file_t* ppd) {
  return PPDMarkOptionByIndex(ppd, PositionForValue(WidgetState()));
}

bool PPDCheckBoxEMF::RestorePPD(ppd_file_t* ppd) {
  const int32_t v = DataValue();
  // A negative data value marks nothing and counts as accepted.
  if (v < 0) return true;
  return PPDMarkOptionByIndex(ppd, PositionForValue(v));
}

bool PPDCheckBoxEMF::UIEventHandler() {
  ppd_file_t* ppd = OwnerPPD(ctrlParentPanelPtr);
  const int32_t before = UiValue();
  // On refusal, the value read before is put back (a negative one becomes 0), and neither the
  // panel refresh nor the base handler runs.
  if (!SetPPD(ppd)) {
    if (ControlPtr != nullptr) ControlPtr->SetIntValue(before < 0 ? 0 : before);
    return true;
  }
  if (ctrlParentPanelPtr != nullptr) ctrlParentPanelPtr->UpdateConflictsPanelControlFromPPD(ppd);
  valueDidChange = true;
  return CheckBoxEMF::UIEventHandler();
}

bool PPDCheckBoxEMF::SetControlValueToUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return false;
  const int before = ControlPtr->IntValue();
  ShowState(DataValue());
  // valueDidChange is set only when showing the data value changed the widget's value.
  if (ControlPtr->IntValue() != before) valueDidChange = true;
  return true;
}

void PPDCheckBoxEMF::SetDefaultValueToUI() {
  CheckBoxEMF::SetDefaultValueToUI();
  // The widget state is marked after the base default is shown; the mark's result is not checked.
  SetPPD(OwnerPPD(ctrlParentPanelPtr));
}

void PPDCheckBoxEMF::GetSummaryText(api::SummaryInfo& summary) {
  if (!HasBlocks() || !titleTextRef) return;
  const int position = PositionForValue(DataValue());
  // A position outside the choices, for example from a negative data value with "False" first,
  // adds no entry.
  if (position < 0 || static_cast<size_t>(position) >= m_paPPDChoices.size()) return;
  AddSummaryEntry(summary, *titleTextRef,
                  FitOrEmpty(m_paPPDChoices[static_cast<size_t>(position)].userTitle(), kPPDSummaryTextMax));
}

api::ControlView PPDCheckBoxEMF::View() const {
  api::ControlView v = CheckBoxEMF::View();
  v.ppdKey = kPPDMainKey;
  return v;
}

void PPDCheckBoxExtEMF::CreateControl(const char* keyword, const CheckBoxIniData* ini,
                                      const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                      PreferenceScope user, int row, int group, api::Widget* parentGroup,
                                      const PPDCtrlPositionData* position) {
  // The keyword is cut to its first 254 bytes and kept here, because PPDCheckBox receives its
  // c_str.
  ppdKeyCStr = std::string(keyword != nullptr ? keyword : "").substr(0, 254);
  ownWidget_ = std::make_unique<HeadlessWidget>(api::WidgetKind::CheckBox, 0);
  PPDCheckBox(ownWidget_.get(), ppdKeyCStr.c_str(), ini, constrain, access, user);
  SetGroup(group);
  indexInPanel = row;
  parentGroupBox = parentGroup;
  ppdCtrlPositionDataPtr = position;
  CheckBoxCtrlBounds = {position != nullptr ? static_cast<double>(position->left) : 0.0, 0, kExtCheckBoxWidth,
                        kExtRowHeight};
}

double PPDCheckBoxExtEMF::GetControlPosition() const {
  return ppdCtrlPositionDataPtr != nullptr ? ExtRowY(*ppdCtrlPositionDataPtr, indexInPanel) : 0;
}

bool PPDCheckBoxExtEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  // y is computed first, so the bounds hold it even when the widget is dropped below.
  CheckBoxCtrlBounds.y = GetControlPosition();
  // If a PPD is given but its option is missing or has no text, the widget is dropped and
  // initialisation fails. Without a PPD, initialisation goes on.
  if (ppd != nullptr && !OptionTitle(ppdFindOption(ppd, ppdKeyCStr.c_str()))) {
    ControlPtr = nullptr;
    ownWidget_.reset();
    return false;
  }
  const bool ok = PPDCheckBoxEMF::InitializeCtrl(bundle, ppd);
  // Kept for SetControlValueToDefault. When the PPD has no UI default, the earlier defaultValue_
  // stays.
  defaultValue = defaultValue_;
  return ok;
}

void PPDCheckBoxExtEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  PPDCheckBoxEMF::UpdateConflictsPanelControlFromPPD(ppd);
  if (ControlPtr == nullptr) return;
  // Example: records False (conflicted) then True (free) leave the widget enabled.
  for (const UIChoiceRecord& r : ctrlPPDInfoArrayRef) ControlPtr->SetEnabled(r[3] != kConflictTrue);
}

void PPDCheckBoxExtEMF::SetControlValueToDefault() {
  if (HasBlocks()) SetDataValue(defaultValue);
}

void PPDCheckBoxExtEMF::ResetStatus() {
  ctrlConstrainCount = 0;
  ctrlHideCount = 0;
  if (ControlPtr != nullptr) ControlPtr->SetEnabled(true);
}

}  // namespace kq::pde
