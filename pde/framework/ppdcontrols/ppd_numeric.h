// Steppers and sliders bound to a PPD option: a value stands for a choice
// by a rule given at creation, a user's change marks that choice through
// the host, and the PPD's marked choice is the value shown.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pde/framework/controls/little_array.h"
#include "pde/framework/ppdcontrols/ppd_binding.h"

namespace kq::pde {

// How the value of a PPD-bound stepper or slider stands for a choice of its
// option.
class PPDValueRule {
 public:
  // The value is the choice name read as an integer ("+2" is 2); the range
  // is the control record's.
  static constexpr PPDValueRule IntegerChoiceNames() { return PPDValueRule(false, 0); }
  // The choice at position i (from 0) is the value maximum - i, so the
  // first choice is the maximum; the range is -maximum to +maximum.
  // `maximum` 0 takes half the option's choice count (integer division).
  static constexpr PPDValueRule FromMaximum(int32_t maximum = 0) { return PPDValueRule(true, maximum); }

  bool CountsFromMaximum() const { return fromMaximum_; }
  // The maximum for an option of `choiceCount` choices (FromMaximum).
  int32_t Maximum(size_t choiceCount) const;
  // The value of the choice at `position`; nothing outside the choices.
  std::optional<int32_t> ValueAt(std::vector<PDEChoiceEMF>& choices, int position) const;
  // The position of the (first) choice that stands for `value`, or nothing.
  std::optional<int> PositionOf(std::vector<PDEChoiceEMF>& choices, int32_t value) const;

 private:
  constexpr PPDValueRule(bool fromMaximum, int32_t maximum) : fromMaximum_(fromMaximum), maximum_(maximum) {}
  bool fromMaximum_;
  int32_t maximum_;
};

// What the PPD-bound stepper and slider share over their option.
class PPDValueBinding : protected PPDBinding {
 public:
  using PPDBinding::HideWhenAbsent;
  const std::string& Keyword() const { return kPPDMainKey; }
  const PPDValueRule& Rule() const { return rule_; }

 protected:
  // Reads the option of `ppd` into `control`'s choices; the range the rule
  // gives (nothing for IntegerChoiceNames) and the PPD default's value.
  struct FromPPD {
    std::optional<std::pair<int32_t, int32_t>> range;
    std::optional<int32_t> defaultValue;
  };
  FromPPD ReadOption(BaseControlEMF& control, ppd_file_t* ppd, ControlOwner* owner);
  // The value of the marked (else default) choice, or nothing.
  std::optional<int32_t> PresetValue(BaseControlEMF& control, ControlOwner* owner);
  // Marks the choice for `value`: false when the host refused; a value
  // without a choice marks nothing and counts as accepted.
  bool MarkValue(BaseControlEMF& control, ControlOwner* owner, int32_t value);
  // The choice translation for `value`, or nothing.
  std::optional<std::string> ChoiceTextFor(BaseControlEMF& control, int32_t value);

  PPDValueRule rule_ = PPDValueRule::IntegerChoiceNames();
};

class PPDLittleArrayControlEMF : public LittleArrayEMF, public PPDValueBinding {
 public:
  void PPDLittleArrayControl(api::Widget* widget, const LittleArrayIniData* ini, const char* keyword,
                             const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                             PreferenceScope user, PPDValueRule rule = PPDValueRule::IntegerChoiceNames());
  // The range from the rule, the PPD default's value as default, the
  // option's translation as summary title.
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // The value of the marked (else default) choice, also the last value.
  bool GetValueToPreset() override;
  int Open() override;
  // Marks the choice of the new value; a refused value puts the stepper back
  // and runs no change reactions.
  bool UIEventHandler() override;
  // At the end of its range (widget value equal to the last value) the
  // stepper beeps and does nothing else.
  void RequestControlAction() override;
  // Shows the default and marks its choice.
  void SetDefaultValueToUI() override;
  // The summary line while neither disabled nor hidden (AddSummaryLine).
  void GetSummaryText(api::SummaryInfo& summary) override;
  // Title → translation of the committed value's choice, whatever the
  // counters; a text longer than 23 bytes is entered empty.
  void AddSummaryLine(api::SummaryInfo& summary);
  api::ControlView View() const override;
  // The option has at least one choice.
  bool Present() const { return !m_paPPDChoices.empty(); }
  // The value the stepper shows.
  int32_t ShownValue() const { return ControlPtr != nullptr ? ControlPtr->IntValue() : 0; }

 protected:
  std::string SummaryTitle() const override { return titleTextRef.value_or(""); }
};

// A slider over a PPD option; its value reaches the job as the marked choice.
class PPDSliderBarControlEMF : public BaseControlEMF, public PPDValueBinding {
 public:
  void CreateControl(api::Widget* widget, const char* keyword, const SliderBarIniData* ini,
                     const ControlConstrainInfo* constrain, const ControlAccessInfo* access, PreferenceScope user,
                     PPDValueRule rule = PPDValueRule::IntegerChoiceNames());
  // The range from the rule (the record's for integer names), the PPD
  // default's value as default, the option's translation as title.
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  const unsigned char* GetValueFromUI() override;
  // The value of the marked (else default) choice.
  bool GetValueToPreset() override;
  bool SetControlValueToUI() override;
  void SetUIValueToIniData() override;
  void SetControlValueToDefault() override;
  // Shows the default and marks its choice.
  void SetDefaultValueToUI() override;
  int Open() override;
  // Marks the choice of the new value; a refused value puts the slider back.
  bool UIEventHandler() override;
  bool SetValueToTicket(PrintSettings*, bool) override { return true; }
  // Sliders give no summary of their own; a panel that lists one writes
  // this line: title → translation of the committed value's choice.
  void AddSummaryLine(api::SummaryInfo& summary);
  api::ControlView View() const override;
  int32_t Value() const { return DataValue(); }
  bool Present() const { return !m_paPPDChoices.empty(); }

 private:
  std::optional<SliderBarIniData> ini_;
};

}  // namespace kq::pde
