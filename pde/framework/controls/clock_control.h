// A clock control: a time of day (hour and minute), held as minutes after
// midnight; remembered, written and summarised as "HH:MM".
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "pde/framework/controls/base_control.h"

namespace kq::pde {

class ClockControlEMF : public BaseControlEMF {
 public:
  void CreateControl(api::Widget* widget, const ClockIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user);

  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  const unsigned char* GetValueFromUI() override;
  bool GetValueToPreset() override;
  bool SetControlValueToUI() override;
  void SetUIValueToIniData() override;
  void SetControlValueToDefault() override;
  void SetDefaultValueToUI() override;
  // "HH:MM"; read back from the characters 0-1 and 3-4.
  bool ConvertToPreferenceString(std::string* text) const override;
  bool ConvertFromPreferenceString(std::string_view text) override;
  // The preference form; panels that write another form override it.
  bool ConvertToTickectData(std::string* text) const override;
  // Title → "HH:MM".
  void GetSummaryText(api::SummaryInfo& summary) override;
  std::optional<std::string> DefaultValueText() const override;

  // The committed time in minutes after midnight.
  int32_t Value() const { return DataValue(); }

  // "HH:MM" of a time in minutes after midnight.
  static std::string TimeText(int32_t minutes);

 protected:
  void ShowTime(int32_t minutes);
  std::optional<ClockIniData> ini_;
};

}  // namespace kq::pde
