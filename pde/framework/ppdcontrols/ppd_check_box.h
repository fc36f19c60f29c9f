// Check boxes bound to a Boolean PPD option: 1 marks its "True" choice, 0
// its "False" choice.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "pde/framework/controls/check_box.h"
#include "pde/framework/ppdcontrols/ppd_binding.h"

namespace kq::pde {

class PPDCheckBoxEMF : public CheckBoxEMF, protected PPDBinding {
 public:
  using PPDBinding::HideWhenAbsent;
  void PPDCheckBox(api::Widget* widget, const char* keyword, const CheckBoxIniData* ini,
                   const ControlConstrainInfo* constrain, const ControlAccessInfo* access, PreferenceScope user);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;
  bool GetValueToPreset() override;
  int Open() override;
  // Marks the new state first; a refused state puts the widget back and
  // runs no change reactions.
  bool UIEventHandler() override;
  bool SetControlValueToUI() override;
  void SetDefaultValueToUI() override;
  bool SetValueToTicket(PrintSettings*, bool) override { return true; }
  bool BaseSetValueToTicket(PrintSettings* settings, bool lock) { return CheckBoxEMF::SetValueToTicket(settings, lock); }
  void GetSummaryText(api::SummaryInfo& summary) override;
  api::ControlView View() const override;

  bool SetPPD(ppd_file_t* ppd);
  bool RestorePPD(ppd_file_t* ppd);
  bool PPDMarkOptionByIndex(ppd_file_t* ppd, int position);
  // 1 when the default choice is named "True" (exact), else 0.
  static int32_t GetDefaultValueFromPPD(std::string_view defaultChoice) { return defaultChoice == "True" ? 1 : 0; }
  // Position of the choice value 0 or 1 stands for: with "False" first the
  // value itself, otherwise the other position.
  int PositionForValue(int32_t value) const;
  const std::string& Keyword() const { return kPPDMainKey; }
  // The option has at least one choice.
  bool Present() const { return !m_paPPDChoices.empty(); }

 protected:
  bool initialised_ = false;
};

class PPDCheckBoxExtEMF : public PPDCheckBoxEMF {
 public:
  void CreateControl(const char* keyword, const CheckBoxIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user, int row, int group,
                     api::Widget* parentGroup, const PPDCtrlPositionData* position);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // The widget is enabled from each choice record in turn: the last decides.
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;
  void SetControlValueToDefault() override;
  void ResetStatus() override;
  double GetControlPosition() const;
  const CtrlBounds& Bounds() const { return CheckBoxCtrlBounds; }

 private:
  std::string ppdKeyCStr;
  int indexInPanel = 0;
  api::Widget* parentGroupBox = nullptr;
  const PPDCtrlPositionData* ppdCtrlPositionDataPtr = nullptr;
  CtrlBounds CheckBoxCtrlBounds;
  int32_t defaultValue = 0;
  std::unique_ptr<HeadlessWidget> ownWidget_;
};

}  // namespace kq::pde
