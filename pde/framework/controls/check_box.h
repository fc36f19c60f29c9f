// Check boxes and radio buttons: a state of 0 or 1; radio buttons belong
// to a group that knows which of them is on.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pde/framework/controls/base_control.h"

namespace kq::pde {

// What check boxes and radio buttons share: the state value and its change
// reactions (the table index of a state is the state itself).
class StateControlEMF : public BaseControlEMF {
 public:
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  const unsigned char* GetValueFromUI() override;
  bool GetValueToPreset() override;
  bool SetControlValueToUI() override;
  void SetUIValueToIniData() override;
  void SetControlValueToDefault() override;
  void SetDefaultValueToUI() override;
  bool ConvertToPreferenceString(std::string* text) const override;
  bool ConvertFromPreferenceString(std::string_view text) override;
  bool ConvertToTickectData(std::string* text) const override;
  int GetCurrentControlArrayNumber() const override;
  void DoControlUpdateConstrain() override;
  void DoControlHideConstrain() override;
  void DoControlConstrain() override;
  bool SimulationUIEventHandler() override;
  std::optional<std::string> DefaultValueText() const override;

  int32_t Value() const { return DataValue(); }
  int32_t UIValue() const { return UiValue(); }

 protected:
  int32_t WidgetState() const { return ControlPtr != nullptr ? ControlPtr->IntValue() : 0; }
  // Shows `value` in the widget (radio buttons also update their group).
  virtual void ShowState(int32_t value);
  int32_t defaultValue_ = 0;
  int32_t initValue_ = -1;
  std::optional<std::string> titleKey_;
  bool titleFromDefaultTable_ = false;
};

class CheckBoxEMF : public StateControlEMF {
 public:
  void CheckBox(api::Widget* widget, const CheckBoxIniData* ini, const ControlConstrainInfo* constrain,
                const ControlAccessInfo* access, PreferenceScope user);
  // An outside value is shown only while the widget is enabled.
  bool SetExternalValueToUI(const void* value, size_t size) override;
  api::ControlView View() const override;

 protected:
  std::optional<CheckBoxIniData> ini_;
};

class RadioGroupEMF;

class RadioButtonEMF : public StateControlEMF {
 public:
  void RadioButton(api::Widget* widget, const RadioIniData* ini, const ControlConstrainInfo* constrain,
                   const ControlAccessInfo* access, PreferenceScope user);
  void SetCtrlGrp(RadioGroupEMF* group) { group_ = group; }
  RadioGroupEMF* GetCtrlGrp() const { return group_; }
  // Makes this button the group's current one.
  void SetGrpcurRadio();
  // This button's position in its group, -1 when not found.
  int GetRadioIndex() const;
  // The first other button of the group.
  RadioButtonEMF* GetAnotherRadioCtrlFromGroup() const;

  bool UIEventHandler() override;
  bool SimulationUIEventHandler() override;
  // Switches off (and withdraws its effects) when another button is current.
  void Update() override;
  bool SetExternalValueToUI(const void* value, size_t size) override;
  api::ControlView View() const override;

 protected:
  void ShowState(int32_t value) override;

 private:
  RadioGroupEMF* group_ = nullptr;
  std::optional<RadioIniData> ini_;
};

// The buttons of one radio group, in the order they were added, and the
// position of the current one (-1 at start).
class RadioGroupEMF {
 public:
  // Adds a button and sets its group; answers the previous count.
  int RunTimeAddNewControl(RadioButtonEMF* button);
  // Accepts only positions inside the list.
  void SetcurRadio(int index);
  int GetcurRadio() const { return current_; }
  const std::vector<RadioButtonEMF*>& Buttons() const { return buttons_; }
  // Reads every button's widget.
  void GetValueFromUI();

 private:
  std::vector<RadioButtonEMF*> buttons_;
  int current_ = -1;
};

}  // namespace kq::pde
