/*
 * Binds a slider or stepper to a PPD option whose choices stand for values by position, with the
 * mapping done by ValueForPosition and PositionForValue. CreateControl only stores the keyword and
 * the fixed maximum, so InitializeCtrl must run next: it loads the choices, works out the maximum
 * and the default, and sets the widget's range. Open copies the marked choice into the data value,
 * shows it in the widget, and then copies the widget back into the UI value. UIEventHandler marks
 * each user change in the PPD and puts the widget back to the UI value when the mark is refused.
 */
#include "mapped_control.h"

#include <charconv>

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde::imagepde {
namespace {

ppd_file_t* OwnerPPD(ControlOwner* owner) { return owner != nullptr ? owner->GetCurrentPPD() : nullptr; }

}  // namespace

void MappedPPDControl::CreateControl(api::Widget* widget, const char* keyword, int fixedMaximum,
                                     const ControlConstrainInfo* constrain) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, nullptr, PreferenceScope::CurrentUser);
  kPPDMainKey = keyword != nullptr ? keyword : "";
  fixedMaximum_ = fixedMaximum;
}

bool MappedPPDControl::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  // One int32 block holds the value, and the UI and data values are read and written through it,
  // so every accessor checks HasBlocks first.
  AllocateBlocks(sizeof(int32_t));
  ctrlDataSize = sizeof(int32_t);
  m_paPPDChoices.clear();
  m_ptPPDOptions = ppd != nullptr ? ppdFindOption(ppd, kPPDMainKey.c_str()) : nullptr;
  if (auto choices = ArrayFromPPDOption(m_ptPPDOptions)) m_paPPDChoices = std::move(*choices);
  // With 7 choices and no fixed maximum, the maximum is 7 / 2 = 3, so the widget spans -3 to 3,
  // choice 0 stands for 3 and choice 6 for -3. With 6 choices the same range has 7 values, and -3
  // (position 6) has no choice.
  maximum_ = fixedMaximum_ > 0 ? fixedMaximum_ : RangeFromChoiceCount(static_cast<int>(m_paPPDChoices.size()));
  const int position = GetUIDefaultValueFromPPD(ppd, kPPDMainKey.c_str());
  // A missing PPD default (negative position) gives 0.
  default_ = position >= 0 ? ValueForPosition(maximum_, position) : 0;
  if (ControlPtr != nullptr) {
    ControlPtr->SetMinValue(-maximum_);
    ControlPtr->SetMaxValue(maximum_);
  }
  titleTextRef = OptionTitle(m_ptPPDOptions);
  return true;
}

const unsigned char* MappedPPDControl::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  SetUiValue(ControlPtr->IntValue());
  return UiBlock();
}

bool MappedPPDControl::GetValueToPreset() {
  if (!HasBlocks() || m_paPPDChoices.empty()) return false;
  // A negative position means no marked choice was found, so the data value is left as it was and
  // false is returned.
  const int position = GetIndexOfMarkedOptionWithKey(m_ptPPDOptions, OwnerPPD(ctrlParentPanelPtr), kPPDMainKey.c_str());
  if (position < 0) return false;
  SetDataValue(ValueForPosition(maximum_, position));
  return true;
}

bool MappedPPDControl::SetControlValueToUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return false;
  ControlPtr->SetIntValue(DataValue());
  return true;
}

void MappedPPDControl::SetUIValueToIniData() {
  if (HasBlocks()) SetUiValue(default_);
}

void MappedPPDControl::SetControlValueToDefault() {
  if (HasBlocks()) SetDataValue(default_);
}

void MappedPPDControl::SetDefaultValueToUI() {
  if (ControlPtr == nullptr) return;
  ControlPtr->SetIntValue(default_);
  // The default is marked in the PPD as well, so it takes effect and is not only shown.
  MarkValue(default_);
}

int MappedPPDControl::Open() {
  // The order matters: PPD to data, data to widget, widget to UI value. The UI value then matches
  // the widget, and UIEventHandler reverts to it on refusal.
  GetValueToPreset();
  SetControlValueToUI();
  GetValueFromUI();
  return 0;
}

bool MappedPPDControl::MarkValue(int value) {
  // For example, maximum 3 and value 1 give position 2.
  const int position = PositionForValue(maximum_, value);
  const std::optional<std::string> name = ChoiceName(m_paPPDChoices, position);
  // A position outside the choice list has no name, so the value is refused and the PPD is left
  // untouched.
  if (!name) return false;
  return Mark(ctrlParentPanelPtr, *name);
}

bool MappedPPDControl::UIEventHandler() {
  if (ControlPtr == nullptr) return true;
  // On refusal, the last UI value is put back and true is returned, so the event is consumed
  // without flagging a change.
  if (!MarkValue(ControlPtr->IntValue())) {
    ControlPtr->SetIntValue(UiValue());
    return true;
  }
  valueDidChange = true;
  // Conflicts are recomputed against the PPD after the new mark has been made.
  if (ctrlParentPanelPtr != nullptr) ctrlParentPanelPtr->UpdateConflictsPanelControlFromPPD(OwnerPPD(ctrlParentPanelPtr));
  return BaseControlEMF::UIEventHandler();
}

void MappedPPDControl::RequestControlAction() {
  // Handles the event first, then copies widget to UI value and UI value to data, so the data
  // follows an accepted or reverted widget.
  UIEventHandler();
  GetValueFromUI();
  SetValueFromUIToControl();
}

bool MappedPPDControl::ConvertToPreferenceString(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  *text = std::to_string(DataValue());
  return true;
}

bool MappedPPDControl::ConvertFromPreferenceString(std::string_view text) {
  int v = 0;
  // An empty string, trailing characters or an out-of-range number is rejected, and the stored
  // value stays unchanged.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !HasBlocks()) return false;
  SetDataValue(v);
  return true;
}

void MappedPPDControl::GetSummaryText(api::SummaryInfo& summary) {
  if (ToGetSummaryText()) AddSummaryLine(summary);
}

void MappedPPDControl::AddSummaryLine(api::SummaryInfo& summary) {
  if (!HasBlocks() || !titleTextRef) return;
  const int position = PositionForValue(maximum_, DataValue());
  // A value whose position has no choice, such as one loaded from preferences, adds no summary
  // line.
  if (position < 0 || static_cast<size_t>(position) >= m_paPPDChoices.size()) return;
  summary.entries[*titleTextRef] = m_paPPDChoices[static_cast<size_t>(position)].userTitle();
  summary.order.push_back(*titleTextRef);
}

api::ControlView MappedPPDControl::View() const {
  api::ControlView v = BaseControlEMF::View();
  v.ppdKey = kPPDMainKey;
  return v;
}

}  // namespace kq::pde::imagepde
