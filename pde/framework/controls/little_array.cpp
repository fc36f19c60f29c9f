/*
 * Keeps an integer control's value as one int32_t in the base control's blocks. InitializeCtrl
 * sets the widget's range from the ini record's minimum and maximum. Ticket and preference text is
 * read with IntegerReading and written with std::to_string, and only ticket output is checked
 * against the range. lastValue_ follows every value this file puts in the widget.
 */
#include "pde/framework/controls/little_array.h"

#include "pde/framework/util/text_utils.h"
#include "pde/framework/util/units.h"

namespace kq::pde {

void LittleArrayEMF::LittleArrayControl(api::Widget* widget, const LittleArrayIniData* ini,
                                        const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                        PreferenceScope user, const char* titleKey) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  if (ini != nullptr) {
    ini_ = *ini;
    // lastValue_ starts at the default, so it holds a value before anything is shown.
    lastValue_ = ini->defaultValue;
  }
  if (titleKey != nullptr) titleKey_ = titleKey;
}

bool LittleArrayEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  AllocateBlocks(sizeof(int32_t));
  ctrlDataSize = sizeof(int32_t);
  // The widget must already be attached by LittleArrayControl; otherwise SetRange does nothing and
  // nothing here sets the range later.
  if (ini_) SetRange(ini_->minimum, ini_->maximum);
  return true;
}

void LittleArrayEMF::SetRange(int32_t minimum, int32_t maximum) {
  if (ControlPtr == nullptr) return;
  ControlPtr->SetMinValue(minimum);
  ControlPtr->SetMaxValue(maximum);
}

const unsigned char* LittleArrayEMF::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  // The widget's integer goes to the UI block unchanged, with no range check.
  SetUiValue(ControlPtr->IntValue());
  return UiBlock();
}

bool LittleArrayEMF::GetValueToPreset() {
  const std::optional<std::string> text = ReadTicketValue();
  if (!text) return false;
  const int32_t v = IntegerReading(*text);
  // Unlike the clock and colour controls, this also shows the value in the widget and updates
  // lastValue_.
  SetDataValue(v);
  if (ControlPtr != nullptr) ControlPtr->SetIntValue(v);
  lastValue_ = v;
  return true;
}

// The value shown is the last value: an arrow pressed at the end of the
// range leaves it as it is.
bool LittleArrayEMF::SetControlValueToUI() {
  if (!HasBlocks()) return false;
  if (ControlPtr != nullptr) ControlPtr->SetIntValue(DataValue());
  lastValue_ = DataValue();
  return true;
}

void LittleArrayEMF::SetUIValueToIniData() {
  if (!HasBlocks() || !ini_) return;
  SetUiValue(ini_->initValue);
  ctrlDataSize = sizeof(int32_t);
}

void LittleArrayEMF::SetControlValueToDefault() {
  if (!HasBlocks() || !ini_) return;
  SetDataValue(ini_->defaultValue);
  ctrlDataSize = sizeof(int32_t);
}

void LittleArrayEMF::SetDefaultValueToUI() {
  if (!ini_) return;
  if (ControlPtr != nullptr) ControlPtr->SetIntValue(ini_->defaultValue);
  lastValue_ = ini_->defaultValue;
}

bool LittleArrayEMF::ConvertToPreferenceString(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  *text = std::to_string(DataValue());
  return true;
}

bool LittleArrayEMF::ConvertFromPreferenceString(std::string_view text) {
  if (!HasBlocks()) return false;
  // Once blocks exist, whatever IntegerReading returns is stored and the call succeeds.
  SetDataValue(IntegerReading(text));
  return true;
}

bool LittleArrayEMF::ConvertToTickectData(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  const int32_t v = DataValue();
  // With a record, a value outside the minimum to maximum range writes nothing and fails: with a
  // range of 1 to 10, 11 fails and leaves *text as it was.
  if (ini_ && (v < ini_->minimum || v > ini_->maximum)) return false;
  *text = std::to_string(v);
  return true;
}

std::string LittleArrayEMF::SummaryTitle() const {
  // The title is empty without a key, and is the key itself when no translation exists.
  if (!titleKey_) return {};
  std::optional<std::string> t = Translate(*titleKey_);
  return t ? *t : *titleKey_;
}

void LittleArrayEMF::GetSummaryText(api::SummaryInfo& summary) {
  if (!ToGetSummaryText() || !HasBlocks()) return;
  AddSummaryEntry(summary, SummaryTitle(), ConvertIntToFloatStr(DataValue()));
}

std::optional<std::string> LittleArrayEMF::DefaultValueText() const {
  if (!ini_) return std::nullopt;
  // For example, a default of 5 gives "5".
  return std::to_string(ini_->defaultValue);
}

}  // namespace kq::pde
