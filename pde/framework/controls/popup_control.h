// A pop-up list: its value is the 1-based position of the selected item.
#pragma once
#include <optional>
#include <string>

#include "pde/framework/controls/base_control.h"

namespace kq::pde {

class PopupControlEMF : public BaseControlEMF {
 public:
  // Binds the widget and the records; turns off automatic item enabling.
  void CreateControl(api::Widget* widget, const ListIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user);

  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // Fills the items from the record's item keys (translated; the key itself
  // when untranslated); nothing without a record.
  virtual void InitializeMenu(const Bundle* bundle, ppd_file_t* ppd);

  const unsigned char* GetValueFromUI() override;
  bool GetValueToPreset() override;
  bool SetControlValueToUI() override;
  void SetUIValueToIniData() override;
  void SetControlValueToDefault() override;
  void SetDefaultValueToUI() override;
  bool SetExternalValueToUI(const void* value, size_t size) override;
  bool ConvertToPreferenceString(std::string* text) const override;
  bool ConvertFromPreferenceString(std::string_view text) override;
  bool ConvertToTickectData(std::string* text) const override;
  int GetCurrentControlArrayNumber() const override;
  void DoControlUpdateConstrain() override;
  void DoControlHideConstrain() override;
  void DoControlConstrain() override;
  std::optional<std::string> DefaultValueText() const override;

  // The committed position (0 when nothing is chosen).
  int32_t Value() const { return DataValue(); }
  int32_t UIValue() const { return UiValue(); }

 protected:
  // The value the widget shows: selected row + 1, 1 when nothing is selected.
  int32_t WidgetValue() const;
  // Selects row value - 1 (row 0 for values below 1).
  void ShowValue(int32_t value);
  std::optional<ListIniData> ini_;
};

}  // namespace kq::pde
