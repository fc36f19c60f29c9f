// A colour well: red, green and blue, each 0 to 1; remembered and written
// as the three numbers separated by blanks ("0 0 1").
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "pde/framework/controls/base_control.h"

namespace kq::pde {

class ColorWellEMF : public BaseControlEMF {
 public:
  void CreateControl(api::Widget* widget, const ColorWellIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user);

  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  const unsigned char* GetValueFromUI() override;
  bool GetValueToPreset() override;
  bool SetControlValueToUI() override;
  void SetControlValueToDefault() override;
  void SetDefaultValueToUI() override;
  bool ConvertToPreferenceString(std::string* text) const override;
  bool ConvertFromPreferenceString(std::string_view text) override;
  bool ConvertToTickectData(std::string* text) const override;
  std::optional<std::string> DefaultValueText() const override;

  // The committed colour.
  api::Rgb Value() const;

  // "R G B" with each number in its shortest form.
  static std::string ColorText(api::Rgb color);
  // The colour of "R G B" (each 0 to 1), or nothing.
  static std::optional<api::Rgb> ParseColorText(std::string_view text);

 private:
  api::Rgb Default() const;
  std::optional<ColorWellIniData> ini_;
};

}  // namespace kq::pde
