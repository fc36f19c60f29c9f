// A stepper (little arrows): an integer within the record's range.
#pragma once
#include <optional>
#include <string>

#include "pde/framework/controls/base_control.h"

namespace kq::pde {

class LittleArrayEMF : public BaseControlEMF {
 public:
  // Binds the widget and records; `titleKey` titles the summary entry; the
  // last value starts at the record default.
  void LittleArrayControl(api::Widget* widget, const LittleArrayIniData* ini, const ControlConstrainInfo* constrain,
                          const ControlAccessInfo* access, PreferenceScope user, const char* titleKey);

  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // Sets the widget's minimum and maximum.
  void SetRange(int32_t minimum, int32_t maximum);
  const unsigned char* GetValueFromUI() override;
  bool GetValueToPreset() override;
  bool SetControlValueToUI() override;
  void SetUIValueToIniData() override;
  void SetControlValueToDefault() override;
  void SetDefaultValueToUI() override;
  bool ConvertToPreferenceString(std::string* text) const override;
  bool ConvertFromPreferenceString(std::string_view text) override;
  // The decimal value; fails (nothing written) outside the record's range.
  bool ConvertToTickectData(std::string* text) const override;
  // Title → the value with a decimal point before its last digit.
  void GetSummaryText(api::SummaryInfo& summary) override;
  std::optional<std::string> DefaultValueText() const override;

  int32_t Value() const { return DataValue(); }
  int32_t LastValue() const { return lastValue_; }

 protected:
  // The summary title (translated title key, or the key).
  virtual std::string SummaryTitle() const;
  std::optional<LittleArrayIniData> ini_;
  std::optional<std::string> titleKey_;
  int32_t lastValue_ = 0;
};

}  // namespace kq::pde
