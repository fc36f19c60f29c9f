// Pop-up lists bound to a PPD option: the option's choices, the PPD default
// as default, conflict marks on the items, marking through the host.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "pde/framework/controls/popup_control.h"
#include "pde/framework/ppdcontrols/ppd_binding.h"

namespace kq::pde {

class PPDPopupControlEMF : public PopupControlEMF, protected PPDBinding {
 public:
  // Runs after a user's change was marked (not for values loaded or shown
  // by the panel).
  std::function<void()> onUserChange;

  // The list and its title control are hidden for good when the PPD has no
  // choice of the option (`companions`: further controls hidden with it).
  void HideWhenAbsent(std::initializer_list<int32_t> companions = {});

  // `titleControlId` names a static text that shows the option title (-1: none).
  void CreateControl(api::Widget* widget, const char* keyword, const ListIniData* ini,
                     const ControlConstrainInfo* constrain, const ControlAccessInfo* access, PreferenceScope user,
                     int titleControlId);

  // Needs the PPD and the panel's constraint map; without either the list
  // stays empty and the answer is NO.
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  void InitializeMenu(const Bundle*, ppd_file_t*) override {}
  // One item per choice record, titled with its translation; row 0 selected.
  void ReInitializeMenu(ppd_file_t* ppd);
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;
  // The value comes from the PPD's marked (else default) choice.
  bool GetValueToPreset() override;
  int Open() override;
  bool UIEventHandler() override;
  bool SetControlValueToUI() override;
  void SetDefaultValueToUI() override;
  // Writes nothing: the value reaches the job as the marked choice.
  bool SetValueToTicket(PrintSettings*, bool) override { return true; }
  bool BaseSetValueToTicket(PrintSettings* settings, bool lock) { return PopupControlEMF::SetValueToTicket(settings, lock); }
  // The summary line while neither disabled nor hidden (AddSummaryLine).
  void GetSummaryText(api::SummaryInfo& summary) override;
  // Title → translation of the committed choice, whatever the counters.
  void AddSummaryLine(api::SummaryInfo& summary);
  api::ControlView View() const override;

  // The option has at least one choice.
  bool Present() const { return !m_paPPDChoices.empty(); }
  // Name of the choice the widget shows, or "".
  std::string ShownChoice();
  // Shows, marks and commits the choice named `choice`, with its change
  // reactions; false when the list does not hold it.
  bool SelectChoice(std::string_view choice);
  // Loads the value from the PPD's marks and shows it; true when the shown
  // item changed.
  bool ReloadFromPPD();

  // Marks the widget's selected choice; true when the host accepted.
  bool SetPPD(ppd_file_t* ppd);
  // Marks the data block's choice (values of 1 or more).
  bool RestorePPD(ppd_file_t* ppd);
  bool PPDMarkOptionByIndex(ppd_file_t* ppd, int position);
  // Position + 1 of the default choice name, or nothing.
  std::optional<int32_t> GetDefaultValueFromPPD(std::string_view defaultChoice) const;
  void ConvertFromPresetIndex(int position) { SetDataValue(position + 1); }
  // Choice name of the data block's value.
  std::string GetUISelectStr();
  int GetIndexByControl(int position) const { return position; }
  // Position of a choice name in the records, -1 when absent.
  int GetSFStringArrayIndex(std::string_view choice) const;
  int GetIndexByStr(std::string_view choice) const { return GetSFStringArrayIndex(choice); }
  void SetTitleWithCFStringEx(std::string_view title);
  void HideTitleCtrl();
  const std::string& Keyword() const { return kPPDMainKey; }

 protected:
  int ctrlIDTitleExPtr = -1;
  bool initialised_ = false;
};

// A PPD list that places its own pop-up list in a row of a group box.
class PPDPopupControlExtEMF : public PPDPopupControlEMF {
 public:
  void CreateControl(const char* keyword, const ListIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user, double totalLength, double titleLength,
                     BaseControlEMF* titleCtrl, int row, int group, api::Widget* parentGroup,
                     const PPDCtrlPositionData* position);
  // Places the row and creates the widget (none without an option title).
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  void SetControlValueToDefault() override;
  // Clears both counters and enables the widget without showing it.
  void ResetStatus() override;
  double GetControlPosition() const;
  const CtrlBounds& Bounds() const { return ListCtrlBounds; }

 private:
  std::string ppdKeyCStr;
  int indexInPanel = 0;
  api::Widget* parentGroupBox = nullptr;
  const PPDCtrlPositionData* ppdCtrlPositionDataPtr = nullptr;
  CtrlBounds ListCtrlBounds;
  int32_t defaultValue = 1;
  BaseControlEMF* titleTextPtr = nullptr;
  std::unique_ptr<HeadlessWidget> ownWidget_;
};

}  // namespace kq::pde
