/*
 * Implements two-state controls, check boxes and radio buttons, whose 4-byte blocks hold the
 * widget's integer state, and whose state doubles as the row index into the hide and disable
 * tables. Each reaction compares the widget's current state with the UI block, which still holds
 * the state before the change, and then applies the new row and undoes the old one. Radio buttons
 * register with a RadioGroupEMF that records which button is current. When a button becomes
 * current, the other buttons, reached through the update table, switch themselves off and replay
 * the reactions.
 */
#include "pde/framework/controls/check_box.h"

#include <cstring>

#include "pde/framework/util/text_utils.h"

namespace kq::pde {

bool StateControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  // The base call fetches the owner's table name, which the translation below depends on.
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  if (titleKey_ && ControlPtr != nullptr) {
    if (std::optional<std::string> title = Translate(*titleKey_, titleFromDefaultTable_)) ControlPtr->SetTitle(*title);
  }
  AllocateBlocks(sizeof(int32_t));
  // Sets the data size so a commit copies exactly the 4-byte state.
  ctrlDataSize = sizeof(int32_t);
  return true;
}

const unsigned char* StateControlEMF::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  SetUiValue(WidgetState());
  return UiBlock();
}

bool StateControlEMF::GetValueToPreset() {
  const std::optional<std::string> text = ReadTicketValue();
  if (!text) return false;
  // The ticket text is read as an integer by IntegerReading straight into the data block; the UI
  // block is left as it was.
  SetDataValue(IntegerReading(*text));
  return true;
}

void StateControlEMF::ShowState(int32_t value) {
  if (ControlPtr != nullptr) ControlPtr->SetIntValue(value);
}

bool StateControlEMF::SetControlValueToUI() {
  if (!HasBlocks()) return false;
  ShowState(DataValue());
  return true;
}

void StateControlEMF::SetUIValueToIniData() {
  if (!HasBlocks()) return;
  // The initial value defaults to -1, which matches no state, so on the first change the before >=
  // 0 checks skip undoing an old row.
  SetUiValue(initValue_);
  ctrlDataSize = sizeof(int32_t);
}

void StateControlEMF::SetControlValueToDefault() {
  if (!HasBlocks()) return;
  SetDataValue(defaultValue_);
  ctrlDataSize = sizeof(int32_t);
}

void StateControlEMF::SetDefaultValueToUI() { ShowState(defaultValue_); }

bool StateControlEMF::ConvertToPreferenceString(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  *text = std::to_string(DataValue());
  return true;
}

bool StateControlEMF::ConvertFromPreferenceString(std::string_view text) {
  if (!HasBlocks()) return false;
  SetDataValue(IntegerReading(text));
  return true;
}

bool StateControlEMF::ConvertToTickectData(std::string* text) const { return ConvertToPreferenceString(text); }

int StateControlEMF::GetCurrentControlArrayNumber() const { return WidgetState(); }

std::optional<std::string> StateControlEMF::DefaultValueText() const { return std::to_string(defaultValue_); }

void StateControlEMF::DoControlUpdateConstrain() {
  // Any change of state runs row 0 of the update table, whatever the new state is.
  if (WidgetState() != UiValue()) RunUpdateStep(0);
}

void StateControlEMF::DoControlHideConstrain() {
  const int32_t now = WidgetState();
  const int32_t before = UiValue();
  if (now == before || ctrlConstrainControlArray == nullptr) return;
  // For example, with 0 in the UI block and the widget now at 1, the controls of hide row 1 are
  // hidden and those of row 0 shown again.
  HideControlConstrains(Entry(ctrlConstrainControlArray->hide, now));
  if (before >= 0) ShowControlConstrains(Entry(ctrlConstrainControlArray->hide, before));
}

void StateControlEMF::DoControlConstrain() {
  const int32_t now = WidgetState();
  const int32_t before = UiValue();
  if (now == before || ctrlConstrainControlArray == nullptr) return;
  DisableControlConstrains(Entry(ctrlConstrainControlArray->disable, now));
  if (before >= 0) EnableControlConstrains(Entry(ctrlConstrainControlArray->disable, before));
}

bool StateControlEMF::SimulationUIEventHandler() {
  BaseControlEMF::SimulationUIEventHandler();
  // Refreshes the UI block after the reactions, so the next comparison starts from the state just
  // handled.
  GetValueFromUI();
  return true;
}

void CheckBoxEMF::CheckBox(api::Widget* widget, const CheckBoxIniData* ini, const ControlConstrainInfo* constrain,
                           const ControlAccessInfo* access, PreferenceScope user) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  if (ini != nullptr) {
    ini_ = *ini;
    defaultValue_ = ini->defaultValue;
    initValue_ = ini->initValue;
    if (ini->titleKey != nullptr) titleKey_ = ini->titleKey;
  }
}

bool CheckBoxEMF::SetExternalValueToUI(const void* value, size_t size) {
  if (value == nullptr || size < sizeof(int32_t) || ControlPtr == nullptr) return false;
  // A disabled check box ignores the value but still reports success.
  if (!ControlPtr->IsEnabled()) return true;
  int32_t v = 0;
  std::memcpy(&v, value, sizeof v);
  ControlPtr->SetIntValue(v);
  return true;
}

api::ControlView CheckBoxEMF::View() const {
  api::ControlView v = BaseControlEMF::View();
  if (titleKey_) v.titleKey = *titleKey_;
  return v;
}

void RadioButtonEMF::RadioButton(api::Widget* widget, const RadioIniData* ini, const ControlConstrainInfo* constrain,
                                 const ControlAccessInfo* access, PreferenceScope user) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  // Radio titles are translated from the default table rather than the owner's table.
  titleFromDefaultTable_ = true;  // radio titles use the default table
  if (ini != nullptr) {
    ini_ = *ini;
    defaultValue_ = ini->defaultValue;
    initValue_ = ini->initValue;
    if (ini->titleKey != nullptr) titleKey_ = ini->titleKey;
  }
}

int RadioButtonEMF::GetRadioIndex() const {
  if (group_ == nullptr) return -1;
  const auto& buttons = group_->Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Matches on identity, not on the tag.
    if (buttons[i] == this) return static_cast<int>(i);
  }
  return -1;
}

void RadioButtonEMF::SetGrpcurRadio() {
  if (group_ == nullptr) return;
  const int tag = ControlId();
  const auto& buttons = group_->Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Matches by tag, so the first button sharing this button's tag becomes current.
    if (buttons[i]->ControlId() == tag) {
      group_->SetcurRadio(static_cast<int>(i));
      return;
    }
  }
}

RadioButtonEMF* RadioButtonEMF::GetAnotherRadioCtrlFromGroup() const {
  if (group_ == nullptr) return nullptr;
  for (RadioButtonEMF* b : group_->Buttons()) {
    // Returns the first button with a different tag, or null when every button shares this
    // button's tag.
    if (b->ControlId() != ControlId()) return b;
  }
  return nullptr;
}

bool RadioButtonEMF::UIEventHandler() {
  // The group is marked first, so the other buttons, updated through row 0 during the reactions,
  // already see this button as current.
  SetGrpcurRadio();
  return BaseControlEMF::UIEventHandler();
}

bool RadioButtonEMF::SimulationUIEventHandler() {
  // A group with no current button takes the first one before the reactions run.
  if (group_ != nullptr && group_->GetcurRadio() == -1) group_->SetcurRadio(0);
  return StateControlEMF::SimulationUIEventHandler();
}

void RadioButtonEMF::Update() {
  if (group_ == nullptr || ControlPtr == nullptr) return;
  // The current button keeps its state.
  if (group_->GetcurRadio() == GetRadioIndex()) return;
  const SystemVersion* version = Services().systemVersion;
  const bool older = version != nullptr && version->Value() < kOsVersion10_8;
  // Below kOsVersion10_8 a button already off is left alone; otherwise it is set to 0 and its
  // reactions rerun to undo its row-1 effects.
  if (older && ControlPtr->IntValue() == 0) return;
  ControlPtr->SetIntValue(0);
  SimulationUIEventHandler();
}

void RadioButtonEMF::ShowState(int32_t value) {
  StateControlEMF::ShowState(value);
  // Showing the on state also makes this button the group's current one.
  if (value == 1) SetGrpcurRadio();
}

bool RadioButtonEMF::SetExternalValueToUI(const void* value, size_t size) {
  if (value == nullptr || size < sizeof(int32_t)) return false;
  int32_t v = 0;
  std::memcpy(&v, value, sizeof v);
  // Unlike a check box, a radio button takes the value even while disabled.
  ShowState(v);
  return true;
}

api::ControlView RadioButtonEMF::View() const {
  api::ControlView v = BaseControlEMF::View();
  if (titleKey_) v.titleKey = *titleKey_;
  return v;
}

int RadioGroupEMF::RunTimeAddNewControl(RadioButtonEMF* button) {
  // The count before adding is the new button's index; in an empty group the first button gets 0.
  const int previous = static_cast<int>(buttons_.size());
  // A null button is not added, but the current count is still returned.
  if (button == nullptr) return previous;
  buttons_.push_back(button);
  button->SetCtrlGrp(this);
  return previous;
}

void RadioGroupEMF::SetcurRadio(int index) {
  // An index outside the list leaves the current button unchanged.
  if (index >= 0 && static_cast<size_t>(index) < buttons_.size()) current_ = index;
}

void RadioGroupEMF::GetValueFromUI() {
  for (RadioButtonEMF* b : buttons_) b->GetValueFromUI();
}

}  // namespace kq::pde
