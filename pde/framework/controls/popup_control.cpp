/*
 * A pop-up list whose value is the 1-based position of its selected row, stored as one int32_t in
 * the control's data and UI blocks. InitializeCtrl fills the items from the record and allocates
 * the blocks. The other methods then move that integer between the widget, the UI block, the data
 * block, the ticket and the preferences. The constrain handlers compare the widget value with the
 * UI value to detect a change, and they index the disable, hide and update lists by position minus
 * one.
 */
#include "pde/framework/controls/popup_control.h"

#include <cstring>

#include "pde/framework/util/text_utils.h"

namespace kq::pde {

void PopupControlEMF::CreateControl(api::Widget* widget, const ListIniData* ini,
                                    const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                    PreferenceScope user) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  if (ini != nullptr) ini_ = *ini;
  if (widget != nullptr) widget->SetAutoenablesItems(false);
}

bool PopupControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  // Methods guarded by HasBlocks do nothing until AllocateBlocks has run here, so value transfers
  // must follow InitializeCtrl.
  InitializeMenu(bundle, ppd);
  AllocateBlocks(sizeof(int32_t));
  ctrlDataSize = sizeof(int32_t);
  return true;
}

void PopupControlEMF::InitializeMenu(const Bundle*, ppd_file_t*) {
  if (!ini_ || ControlPtr == nullptr) return;
  ControlPtr->RemoveAllItems();
  int row = 0;
  // A null key ends the list early, so the record's key span may be null-terminated.
  for (const char* key : ini_->itemKeys) {
    if (key == nullptr) break;
    const std::optional<std::string> title = Translate(key);
    ControlPtr->AddItem(title ? *title : std::string(key));
    // Each row carries its untranslated key as the represented object; rows are counted from 0.
    ControlPtr->SetItemRepresentedObject(row++, key);
  }
}

int32_t PopupControlEMF::WidgetValue() const {
  if (ControlPtr == nullptr) return 1;
  const int row = ControlPtr->SelectedRow();
  return row < 0 ? 1 : row + 1;
}

void PopupControlEMF::ShowValue(int32_t value) {
  if (ControlPtr != nullptr) ControlPtr->SelectRow(value < 1 ? 0 : value - 1);
}

const unsigned char* PopupControlEMF::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  // A selected row of -1 stores 0 here, where WidgetValue would give 1.
  SetUiValue(ControlPtr->SelectedRow() + 1);
  return UiBlock();
}

bool PopupControlEMF::GetValueToPreset() {
  const std::optional<std::string> text = ReadTicketValue();
  if (!text) return false;
  SetDataValue(IntegerReading(*text));
  return true;
}

bool PopupControlEMF::SetControlValueToUI() {
  if (!HasBlocks()) return false;
  ShowValue(DataValue());
  return true;
}

void PopupControlEMF::SetUIValueToIniData() {
  if (!HasBlocks() || !ini_) return;
  SetUiValue(ini_->initValue);
  ctrlDataSize = sizeof(int32_t);
}

void PopupControlEMF::SetControlValueToDefault() {
  if (!HasBlocks() || !ini_) return;
  SetDataValue(ini_->defaultValue);
  ctrlDataSize = sizeof(int32_t);
}

void PopupControlEMF::SetDefaultValueToUI() {
  if (ini_) ShowValue(ini_->defaultValue);
}

bool PopupControlEMF::SetExternalValueToUI(const void* value, size_t size) {
  // Only the first four bytes are read; extra bytes are ignored and a shorter buffer is refused.
  if (value == nullptr || size < sizeof(int32_t)) return false;
  int32_t v = 0;
  std::memcpy(&v, value, sizeof v);
  ShowValue(v);
  return true;
}

bool PopupControlEMF::ConvertToPreferenceString(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  *text = std::to_string(DataValue());
  return true;
}

bool PopupControlEMF::ConvertFromPreferenceString(std::string_view text) {
  if (!HasBlocks()) return false;
  SetDataValue(IntegerReading(text));
  return true;
}

bool PopupControlEMF::ConvertToTickectData(std::string* text) const { return ConvertToPreferenceString(text); }

int PopupControlEMF::GetCurrentControlArrayNumber() const {
  return ControlPtr != nullptr ? ControlPtr->SelectedRow() : 0;
}

std::optional<std::string> PopupControlEMF::DefaultValueText() const {
  if (!ini_) return std::nullopt;
  return std::to_string(ini_->defaultValue);
}

void PopupControlEMF::DoControlUpdateConstrain() {
  // The update step runs only when the widget differs from the last committed UI value; its
  // argument is the 0-based selected row.
  if (WidgetValue() != UiValue()) RunUpdateStep(GetCurrentControlArrayNumber());
}

void PopupControlEMF::DoControlHideConstrain() {
  const int32_t now = WidgetValue();
  const int32_t before = UiValue();
  // now − 1 picks the hide list for the new position. The old position's list is shown again only
  // when the UI value was a real position (1 or more); e.g. moving from 2 to 3 hides entry 2 and
  // shows entry 1.
  if (now == before || ctrlConstrainControlArray == nullptr) return;
  HideControlConstrains(Entry(ctrlConstrainControlArray->hide, now - 1));
  if (before >= 1) ShowControlConstrains(Entry(ctrlConstrainControlArray->hide, before - 1));
}

void PopupControlEMF::DoControlConstrain() {
  const int32_t now = WidgetValue();
  const int32_t before = UiValue();
  if (now == before) return;
  // Order matters here. Controls disabled by the old position are enabled first, then UiValue
  // takes the new position, then the new list is disabled, so a control listed for both positions
  // ends disabled.
  if (ctrlConstrainControlArray != nullptr && before >= 1)
    EnableControlConstrains(Entry(ctrlConstrainControlArray->disable, before - 1));
  SetUiValue(now);
  if (ctrlConstrainControlArray != nullptr) DisableControlConstrains(Entry(ctrlConstrainControlArray->disable, now - 1));
}

}  // namespace kq::pde
