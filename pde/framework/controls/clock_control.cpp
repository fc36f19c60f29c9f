/*
 * Keeps a clock control's time of day as one int32_t of minutes after midnight in the base
 * control's blocks, which InitializeCtrl allocates. The value methods check HasBlocks and return
 * false or do nothing without blocks. Values move between the widget's hour and minute, the UI and
 * data blocks, the ini record's init and default values, and "HH:MM" text for preferences, tickets
 * and the summary. Every path to the widget or to text maps minutes outside 0 to 1439 to midnight.
 */
#include "pde/framework/controls/clock_control.h"

namespace kq::pde {
namespace {

// 1440, so valid minute counts run from 0 to 1439.
constexpr int32_t kMinutesPerDay = 24 * 60;

// Two decimal digits at `at` of `text`, or -1.
int TwoDigits(std::string_view text, size_t at) {
  // At position 3 this needs at least five characters, so "08:5" fails.
  if (text.size() < at + 2) return -1;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  // For "08:05" this gives 8 at position 0 and 5 at position 3.
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

void ClockControlEMF::CreateControl(api::Widget* widget, const ClockIniData* ini,
                                    const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                    PreferenceScope user) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  // Without a record ini_ stays empty, and the init, default, summary and default-text methods do
  // nothing.
  if (ini != nullptr) ini_ = *ini;
}

std::string ClockControlEMF::TimeText(int32_t minutes) {
  // For example, 1500 or -1 becomes 0 and shows as "00:00", while 485 becomes {8, 5}.
  if (minutes < 0 || minutes >= kMinutesPerDay) minutes = 0;
  return api::ClockTimeText({minutes / 60, minutes % 60});
}

bool ClockControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  // The blocks are sized for one int32_t minute count.
  AllocateBlocks(sizeof(int32_t));
  ctrlDataSize = sizeof(int32_t);
  return true;
}

void ClockControlEMF::ShowTime(int32_t minutes) {
  if (ControlPtr == nullptr) return;
  if (minutes < 0 || minutes >= kMinutesPerDay) minutes = 0;
  ControlPtr->SetTimeValue({minutes / 60, minutes % 60});
}

const unsigned char* ClockControlEMF::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  // A widget showing 9:30 stores 570 in the UI block and leaves the data block as it was.
  const api::ClockTime t = ControlPtr->TimeValue();
  SetUiValue(t.hour * 60 + t.minute);
  return UiBlock();
}

bool ClockControlEMF::GetValueToPreset() {
  // Fails when the ticket has no value or its text is not a valid time; otherwise the data block
  // takes the parsed minutes.
  const std::optional<std::string> text = ReadTicketValue();
  return text && ConvertFromPreferenceString(*text);
}

bool ClockControlEMF::SetControlValueToUI() {
  if (!HasBlocks()) return false;
  // Without a widget ShowTime does nothing, but this still returns true.
  ShowTime(DataValue());
  return true;
}

void ClockControlEMF::SetUIValueToIniData() {
  if (!HasBlocks() || !ini_) return;
  // The record's init value goes to the UI block, while SetControlValueToDefault puts its default
  // value in the data block.
  SetUiValue(ini_->initValue);
  ctrlDataSize = sizeof(int32_t);
}

void ClockControlEMF::SetControlValueToDefault() {
  if (!HasBlocks() || !ini_) return;
  SetDataValue(ini_->defaultValue);
  ctrlDataSize = sizeof(int32_t);
}

void ClockControlEMF::SetDefaultValueToUI() {
  if (ini_) ShowTime(ini_->defaultValue);
}

bool ClockControlEMF::ConvertToPreferenceString(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  *text = TimeText(DataValue());
  return true;
}

bool ClockControlEMF::ConvertFromPreferenceString(std::string_view text) {
  if (!HasBlocks()) return false;
  // "23:59" gives 1439, while "24:00" or "7:30" fails and leaves the data block unchanged.
  const int hour = TwoDigits(text, 0), minute = TwoDigits(text, 3);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
  SetDataValue(hour * 60 + minute);
  return true;
}

bool ClockControlEMF::ConvertToTickectData(std::string* text) const { return ConvertToPreferenceString(text); }

void ClockControlEMF::GetSummaryText(api::SummaryInfo& summary) {
  // Nothing is added when summaries are off, blocks are missing, or there is no record or title
  // key.
  if (!ToGetSummaryText() || !HasBlocks() || !ini_ || ini_->titleKey == nullptr) return;
  // When no translation exists, the untranslated key serves as the title.
  const std::string title = Translate(ini_->titleKey).value_or(ini_->titleKey);
  summary.entries[title] = TimeText(DataValue());
  summary.order.push_back(title);
}

std::optional<std::string> ClockControlEMF::DefaultValueText() const {
  if (!ini_) return std::nullopt;
  // For example, a default of 720 gives "12:00".
  return TimeText(ini_->defaultValue);
}

}  // namespace kq::pde
