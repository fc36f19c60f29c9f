/*
 * Binds steppers and sliders to one PPD option by mapping integer values to that option's choices.
 * PPDValueRule does the mapping in both directions: by reading choice names as integers, or by
 * counting down from a maximum. PPDValueBinding::ReadOption loads the option and its choices into
 * the control at InitializeCtrl; PresetValue later reads the marked choice back as a value, and
 * MarkValue marks a value's choice through the owner. Each control's UIEventHandler marks the
 * widget's new value and, when the mark is refused, puts the widget back to the last value read
 * from the UI.
 */
#include "pde/framework/ppdcontrols/ppd_numeric.h"

#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/util/text_utils.h"

namespace kq::pde {

int32_t PPDValueRule::Maximum(size_t choiceCount) const {
  // A positive stored maximum wins; otherwise the maximum is half the choice count, rounded down.
  // For example, 5 choices give 2, so the range becomes -2 to 2.
  return maximum_ > 0 ? maximum_ : static_cast<int32_t>(choiceCount / 2);
}

std::optional<int32_t> PPDValueRule::ValueAt(std::vector<PDEChoiceEMF>& choices, int position) const {
  if (position < 0 || static_cast<size_t>(position) >= choices.size()) return std::nullopt;
  // Counting from the maximum: with 5 choices and maximum 2, position 0 is 2 and position 4 is -2.
  if (fromMaximum_) return Maximum(choices.size()) - position;
  return IntegerReading(choices[static_cast<size_t>(position)].ppdTitle());
}

std::optional<int> PPDValueRule::PositionOf(std::vector<PDEChoiceEMF>& choices, int32_t value) const {
  if (fromMaximum_) {
    // Computed in 64 bits so that an extreme `value` cannot overflow the subtraction. With maximum
    // 2, the value -2 gives position 4, and the value 3 gives -1, which is rejected.
    const int64_t position = static_cast<int64_t>(Maximum(choices.size())) - value;
    if (position < 0 || static_cast<size_t>(position) >= choices.size()) return std::nullopt;
    return static_cast<int>(position);
  }
  // A linear scan that returns the first choice whose name reads as `value`, so any later
  // duplicate is never chosen.
  for (size_t i = 0; i < choices.size(); ++i) {
    if (IntegerReading(choices[i].ppdTitle()) == value) return static_cast<int>(i);
  }
  return std::nullopt;
}

PPDValueBinding::FromPPD PPDValueBinding::ReadOption(BaseControlEMF& control, ppd_file_t* ppd, ControlOwner* owner) {
  FromPPD read;
  // The owner's constraint map is rebuilt before the option is read.
  Rebuild(ppd, OwnerMap(owner));
  ppd_option_t* option = ppdFindOption(ppd, kPPDMainKey.c_str());
  control.setPPDOptions(option);
  // An option missing from the PPD leaves the control with an empty choice list, and ApplyAbsence
  // below treats that as absent.
  control.setPPDChoices(ArrayFromPPDOption(option).value_or(std::vector<PDEChoiceEMF>()));
  std::vector<PDEChoiceEMF>& choices = control.getPPDChoices();
  if (rule_.CountsFromMaximum()) {
    const int32_t maximum = rule_.Maximum(choices.size());
    read.range = std::pair(-maximum, maximum);
    // The default starts at 0, the middle of the symmetric range, and the PPD default below
    // replaces it only when that default's position maps to a value.
    read.defaultValue = 0;
  }
  if (const auto value = rule_.ValueAt(choices, GetUIDefaultValueFromPPD(ppd, kPPDMainKey.c_str()))) read.defaultValue = value;
  titleTextRef = OptionTitle(option);
  ApplyAbsence(control, owner, !choices.empty());
  return read;
}

std::optional<int32_t> PPDValueBinding::PresetValue(BaseControlEMF& control, ControlOwner* owner) {
  // A negative position (nothing marked) makes ValueAt answer nothing.
  const int position = GetIndexOfMarkedOptionWithKey(control.getPPDOptions(), OwnerPPD(owner), kPPDMainKey.c_str());
  return rule_.ValueAt(control.getPPDChoices(), position);
}

bool PPDValueBinding::MarkValue(BaseControlEMF& control, ControlOwner* owner, int32_t value) {
  const std::optional<int> position = rule_.PositionOf(control.getPPDChoices(), value);
  // A value with no matching choice marks nothing but counts as accepted, so the widget keeps it.
  if (!position) return true;
  return Mark(owner, control.getPPDChoices()[static_cast<size_t>(*position)].ppdTitle());
}

std::optional<std::string> PPDValueBinding::ChoiceTextFor(BaseControlEMF& control, int32_t value) {
  const std::optional<int> position = rule_.PositionOf(control.getPPDChoices(), value);
  if (!position) return std::nullopt;
  return control.getPPDChoices()[static_cast<size_t>(*position)].userTitle();
}

void PPDLittleArrayControlEMF::PPDLittleArrayControl(api::Widget* widget, const LittleArrayIniData* ini,
                                                     const char* keyword, const ControlConstrainInfo* constrain,
                                                     const ControlAccessInfo* access, PreferenceScope user,
                                                     PPDValueRule rule) {
  // The base setup runs first. The keyword and the rule are stored afterwards, so they are in
  // place before InitializeCtrl reads the option.
  LittleArrayControl(widget, ini, constrain, access, user, nullptr);
  kPPDMainKey = keyword != nullptr ? keyword : "";
  rule_ = rule;
}

bool PPDLittleArrayControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  LittleArrayEMF::InitializeCtrl(bundle, ppd);
  // Without a PPD, only the record's settings apply.
  if (ppd == nullptr) return true;
  const FromPPD read = ReadOption(*this, ppd, ctrlParentPanelPtr);
  // A record is created when none was given, because the range and default read from the PPD are
  // stored in it.
  if (!ini_) ini_ = LittleArrayIniData{};
  if (read.range) {
    ini_->minimum = read.range->first;
    ini_->maximum = read.range->second;
    // The stepper's range changes only when the rule yields one. Integer-name options keep the
    // range from the record.
    SetRange(ini_->minimum, ini_->maximum);
  }
  if (read.defaultValue) ini_->defaultValue = *read.defaultValue;
  return true;
}

bool PPDLittleArrayControlEMF::GetValueToPreset() {
  if (!HasBlocks()) return false;
  const std::optional<int32_t> value = PresetValue(*this, ctrlParentPanelPtr);
  if (!value) return false;
  SetDataValue(*value);
  // RequestControlAction compares the widget against lastValue_, so it must start from the preset
  // value.
  lastValue_ = *value;
  return true;
}

int PPDLittleArrayControlEMF::Open() {
  // Order matters: the data block is loaded from the PPD's marks, shown in the widget, then copied
  // back into the UI block. That copy is the value a refused change restores.
  GetValueToPreset();
  SetControlValueToUI();
  GetValueFromUI();
  return 0;
}

bool PPDLittleArrayControlEMF::UIEventHandler() {
  if (ControlPtr == nullptr) return true;
  if (!MarkValue(*this, ctrlParentPanelPtr, ControlPtr->IntValue())) {
    // A refused mark restores the last value read from the UI, and skips valueDidChange, the
    // conflict refresh and the base handler.
    ControlPtr->SetIntValue(UiValue());
    return true;
  }
  valueDidChange = true;
  // The owner refreshes conflicts across its controls, because marking this choice may constrain
  // others.
  if (ctrlParentPanelPtr != nullptr) ctrlParentPanelPtr->UpdateConflictsPanelControlFromPPD(OwnerPPD(ctrlParentPanelPtr));
  return LittleArrayEMF::UIEventHandler();
}

void PPDLittleArrayControlEMF::RequestControlAction() {
  if (ControlPtr == nullptr) return;
  // An unchanged value means the stepper did not move, as at either end of its range.
  if (ControlPtr->IntValue() == lastValue_) {
    if (Alerts* alerts = Services().alerts) alerts->Beep();
    return;
  }
  UIEventHandler();
  // lastValue_ is taken after the handler runs, so after a refusal it holds the restored widget
  // value.
  lastValue_ = ControlPtr->IntValue();
  GetValueFromUI();
}

void PPDLittleArrayControlEMF::SetDefaultValueToUI() {
  LittleArrayEMF::SetDefaultValueToUI();
  // Marks the default's choice so that the PPD agrees with the widget that the base call just
  // reset.
  if (ini_) MarkValue(*this, ctrlParentPanelPtr, ini_->defaultValue);
}

void PPDLittleArrayControlEMF::GetSummaryText(api::SummaryInfo& summary) {
  if (ToGetSummaryText()) AddSummaryLine(summary);
}

void PPDLittleArrayControlEMF::AddSummaryLine(api::SummaryInfo& summary) {
  if (!HasBlocks()) return;
  const std::optional<std::string> text = ChoiceTextFor(*this, DataValue());
  if (!text) return;
  // Both the title and the choice text pass through FitOrEmpty with the same limit.
  AddSummaryEntry(summary, FitOrEmpty(SummaryTitle(), kPPDSummaryTextMax), FitOrEmpty(*text, kPPDSummaryTextMax));
}

api::ControlView PPDLittleArrayControlEMF::View() const {
  api::ControlView v = LittleArrayEMF::View();
  v.ppdKey = kPPDMainKey;
  return v;
}

void PPDSliderBarControlEMF::CreateControl(api::Widget* widget, const char* keyword, const SliderBarIniData* ini,
                                           const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                           PreferenceScope user, PPDValueRule rule) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  ini_.reset();
  // The record is copied, so later changes to `ini` do not reach this control. A null `ini` leaves
  // the slider without a record until InitializeCtrl creates one.
  if (ini != nullptr) ini_ = *ini;
  kPPDMainKey = keyword != nullptr ? keyword : "";
  rule_ = rule;
}

bool PPDSliderBarControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  // One int32 block holds the value, which DataValue, UiValue and the summary rely on.
  AllocateBlocks(sizeof(int32_t));
  ctrlDataSize = sizeof(int32_t);
  if (ppd == nullptr) return true;
  const FromPPD read = ReadOption(*this, ppd, ctrlParentPanelPtr);
  // The widget limits below come from this record. For integer-name options they are the given
  // record's limits, or an empty record's when none was given.
  if (!ini_) ini_ = SliderBarIniData{};
  if (read.range) {
    ini_->minimum = read.range->first;
    ini_->maximum = read.range->second;
  }
  if (read.defaultValue) ini_->defaultValue = *read.defaultValue;
  if (ControlPtr != nullptr) {
    ControlPtr->SetMinValue(ini_->minimum);
    ControlPtr->SetMaxValue(ini_->maximum);
  }
  return true;
}

const unsigned char* PPDSliderBarControlEMF::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  // The widget's current integer is copied into the UI block, and a pointer to that block is
  // returned.
  SetUiValue(ControlPtr->IntValue());
  return UiBlock();
}

bool PPDSliderBarControlEMF::GetValueToPreset() {
  if (!HasBlocks()) return false;
  const std::optional<int32_t> value = PresetValue(*this, ctrlParentPanelPtr);
  if (!value) return false;
  SetDataValue(*value);
  return true;
}

bool PPDSliderBarControlEMF::SetControlValueToUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return false;
  ControlPtr->SetIntValue(DataValue());
  return true;
}

void PPDSliderBarControlEMF::SetUIValueToIniData() {
  if (HasBlocks() && ini_) SetUiValue(ini_->initValue);
}

void PPDSliderBarControlEMF::SetControlValueToDefault() {
  if (HasBlocks() && ini_) SetDataValue(ini_->defaultValue);
}

void PPDSliderBarControlEMF::SetDefaultValueToUI() {
  if (!ini_ || ControlPtr == nullptr) return;
  ControlPtr->SetIntValue(ini_->defaultValue);
  // Only the widget and the PPD mark change here; the data block keeps its value until it is
  // committed.
  MarkValue(*this, ctrlParentPanelPtr, ini_->defaultValue);
}

int PPDSliderBarControlEMF::Open() {
  GetValueToPreset();
  SetControlValueToUI();
  GetValueFromUI();
  return 0;
}

bool PPDSliderBarControlEMF::UIEventHandler() {
  if (ControlPtr == nullptr) return true;
  // Follows the same refuse-and-restore rule as the stepper, but there is no lastValue_ to keep
  // current.
  if (!MarkValue(*this, ctrlParentPanelPtr, ControlPtr->IntValue())) {
    ControlPtr->SetIntValue(UiValue());
    return true;
  }
  valueDidChange = true;
  if (ctrlParentPanelPtr != nullptr) ctrlParentPanelPtr->UpdateConflictsPanelControlFromPPD(OwnerPPD(ctrlParentPanelPtr));
  return BaseControlEMF::UIEventHandler();
}

void PPDSliderBarControlEMF::AddSummaryLine(api::SummaryInfo& summary) {
  // Without an option title there is no summary line.
  if (!HasBlocks() || !titleTextRef) return;
  if (const std::optional<std::string> text = ChoiceTextFor(*this, DataValue())) AddSummaryEntry(summary, *titleTextRef, *text);
}

api::ControlView PPDSliderBarControlEMF::View() const {
  api::ControlView v = BaseControlEMF::View();
  v.ppdKey = kPPDMainKey;
  return v;
}

}  // namespace kq::pde
