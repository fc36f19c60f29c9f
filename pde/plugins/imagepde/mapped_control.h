// A slider or stepper over a PPD option whose choices stand for values by
// position: the choice at position i (from 0) is the value max - i, so the
// first choice is the maximum. The range is either fixed or -n to +n with n
// the number of choices divided by 2.
#pragma once
#include <optional>
#include <string>

#include "pde/framework/controls/base_control.h"
#include "pde/framework/ppdcontrols/ppd_binding.h"

namespace kq::pde::imagepde {

// Value of choice `position` in a range whose maximum is `maximum`.
constexpr int ValueForPosition(int maximum, int position) { return maximum - position; }
// Position of the choice that stands for `value`.
constexpr int PositionForValue(int maximum, int value) { return maximum - value; }
// Half the choice count: the maximum of a range taken from the PPD.
constexpr int RangeFromChoiceCount(int count) { return count / 2; }

class MappedPPDControl : public BaseControlEMF, protected PPDBinding {
 public:
  // `fixedMaximum` > 0 gives the range -fixedMaximum to +fixedMaximum;
  // 0 takes it from the PPD's choice count.
  void CreateControl(api::Widget* widget, const char* keyword, int fixedMaximum,
                     const ControlConstrainInfo* constrain);

  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  const unsigned char* GetValueFromUI() override;
  // The marked (else default) choice's value.
  bool GetValueToPreset() override;
  bool SetControlValueToUI() override;
  void SetUIValueToIniData() override;
  void SetControlValueToDefault() override;
  // Shows the default and marks its choice.
  void SetDefaultValueToUI() override;
  int Open() override;
  // Marks the choice of the widget's value; a refused one puts the widget back.
  bool UIEventHandler() override;
  void RequestControlAction() override;
  bool SetValueToTicket(PrintSettings*, bool) override { return true; }
  bool ConvertToPreferenceString(std::string* text) const override;
  bool ConvertFromPreferenceString(std::string_view text) override;
  // Title → the translation of the value's choice, while neither disabled
  // nor hidden.
  void GetSummaryText(api::SummaryInfo& summary) override;
  // The same line whatever the counters.
  void AddSummaryLine(api::SummaryInfo& summary);
  api::ControlView View() const override;

  // The option has at least one choice.
  bool Present() const { return !m_paPPDChoices.empty(); }
  int Maximum() const { return maximum_; }
  int DefaultValue() const { return default_; }
  // The value shown by the widget.
  int ShownValue() const { return ControlPtr != nullptr ? ControlPtr->IntValue() : 0; }
  const std::string& Keyword() const { return kPPDMainKey; }
  // Marks the choice for `value`; true when accepted.
  bool MarkValue(int value);

 private:
  int fixedMaximum_ = 0;
  int maximum_ = 0;
  int default_ = 0;
};

}  // namespace kq::pde::imagepde
