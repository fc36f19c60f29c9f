// The base of every control: one widget, a committed value (data block) and
// the value last read from the widget (UI block), where the value is stored,
// which other controls its value disables, hides or refreshes, and counted
// enabling and hiding.
#pragma once
#include <cups/ppd.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pde/api/panel.h"
#include "pde/api/widget.h"
#include "pde/framework/controls/control_owner.h"
#include "pde/framework/controls/records.h"
#include "pde/framework/ppd/ui_choices.h"
#include "pde/platform/preferences.h"

namespace kq::pde {

// Longest value text written to the print settings or a preference store.
inline constexpr size_t kValueTextLimit = 255;
// Size of a text value buffer (text plus terminator).
inline constexpr size_t kTextBlockSize = 256;

// Value types of setExternalValueToData.
inline constexpr int kExternalBytes = 0;
inline constexpr int kExternalNumber = 2;

class BaseControlEMF {
 public:
  BaseControlEMF() = default;
  virtual ~BaseControlEMF() = default;
  BaseControlEMF(const BaseControlEMF&) = delete;
  BaseControlEMF& operator=(const BaseControlEMF&) = delete;

  // Binds the widget and resets every field.
  void CreateControl(api::Widget* widget);
  void SetControlPtr(api::Widget* widget) { ControlPtr = widget; }
  api::Widget* GetControlPtr() const { return ControlPtr; }
  // The control ID: the widget's tag, or -1 without widget.
  int ControlId() const { return ControlPtr != nullptr ? ControlPtr->Tag() : -1; }

  virtual int Open() { return 0; }
  virtual int Close() { return 0; }
  void SetParenetPanel(ControlOwner* panel) { ctrlParentPanelPtr = panel; }
  ControlOwner* GetParentPanel() const { return ctrlParentPanelPtr; }
  // Connects the widget's action to RequestControlAction.
  virtual void setTargetandAction();

  virtual bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd);
  virtual bool ReInitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) { return InitializeCtrl(bundle, ppd); }
  virtual int ConstrainPanelControlFromPPD(ppd_file_t*) { return 0; }
  virtual void UpdateConflictsPanelControlFromPPD(ppd_file_t*) {}

  // Reads the widget into the UI block; the UI block, or null.
  virtual const unsigned char* GetValueFromUI() { return nullptr; }
  // Reads the value from the print settings into the data block.
  virtual bool GetValueToPreset() { return false; }
  const unsigned char* GetValueFromControl() const { return DataBlock(); }

  virtual bool InvalidateData() { return true; }
  virtual bool InvalidateDataAndReturnError() { return true; }
  virtual bool InvalidateDataOnCancel() { return true; }
  virtual bool PreInvalidateData() { return true; }
  virtual bool PreInvalidateDataOnCancel() { return true; }
  bool InvalidateDataOnPrintCommand() { return PreInvalidateData() && InvalidateData(); }

  // Commit: UI block into data block.
  virtual void SetValueFromUIToControl();
  virtual bool SetControlValueToUI() { return true; }
  virtual void SetUIValueToIniData() {}
  virtual void SetControlValueToDefault() {}

  virtual bool ConvertToPreferenceString(std::string* text) const;
  virtual bool ConvertFromPreferenceString(std::string_view text);
  virtual bool ConvertToTickectData(std::string* text) const;

  virtual bool SetValueToPreference();
  virtual bool GetValueFromPreference();
  virtual bool SetValueToPreferenceWithPrinterSettings();
  virtual bool GetValueFromPreferenceWithPrinterSettings();

  // Writes the value; with the control's tag among `encryptTags`, encrypted.
  virtual bool SetValueToTicket(PrintSettings* settings, bool lock, std::span<const int> encryptTags);
  virtual bool SetValueToTicketWithXSPEnc(PrintSettings* settings, bool lock);
  virtual bool SetValueToTicket(PrintSettings* settings, bool lock);

  virtual void GetSummaryText(api::SummaryInfo& summary) { (void)summary; }
  // YES while neither disabled nor hidden by counters, nor absent.
  virtual bool ToGetSummaryText() const { return ctrlConstrainCount < 1 && ctrlHideCount < 1 && !absent_; }

  virtual bool UIEventHandler();
  virtual bool SimulationUIEventHandler();
  virtual void DoControlConstrain() {}
  virtual void DoControlHideConstrain() {}
  virtual void DoSelfUpdate() {}
  virtual void DoControlUpdateConstrain();

  void HideControlConstrains(ControlIdList ids);
  void ShowControlConstrains(ControlIdList ids);
  void DisableControlConstrains(ControlIdList ids);
  void EnableControlConstrains(ControlIdList ids);
  void HideControlConstrains();
  void ShowControlConstrains();
  void DisableControlConstrains();
  void EnableControlConstrains();

  virtual void ResetStatus();
  virtual bool SetControlData(const void*) { return true; }
  virtual bool SetExternalValueToUI(const void*, size_t) { return true; }
  // Stores an outside value: kExternalNumber (32-bit) or kExternalBytes.
  virtual bool setExternalValueToData(const void* value, size_t size, int valueType);
  virtual void SetDefaultValueToUI() {}

  virtual std::optional<std::string> DefaultValueText() const { return std::nullopt; }
  uint32_t GetDataBlkSize() const { return ctrlDataSize; }
  void setDataBlkSize(uint32_t size) { ctrlDataSize = size; }
  const unsigned char* GetValueFromUIDataBlk() const { return UiBlock(); }

  // Counted enabling and hiding: counters never go below zero, so an Enable
  // or Show without a matching Disable or Hide changes nothing.
  virtual void Enable();
  virtual void Disable();
  virtual void Show();
  virtual void Hide();
  virtual void PPDCtrlShow();
  virtual void PPDCtrlHide();
  int DisableCount() const { return ctrlConstrainCount; }
  int HideCount() const { return ctrlHideCount; }
  // The control is absent (its PPD option is missing): its widget stays
  // hidden whatever its counters say, and it gives no summary.
  void SetAbsent();
  bool IsAbsent() const { return absent_; }

  virtual void Update() {}
  virtual int GetCurrentControlArrayNumber() const { return 0; }
  virtual bool IsOutputNullToTicket() const { return false; }
  // The widget's action: the change reactions, then the widget's value into
  // the UI block (so the reactions still see the previous value).
  virtual void RequestControlAction();

  std::vector<PDEChoiceEMF>& getPPDChoices() { return m_paPPDChoices; }
  void setPPDChoices(std::vector<PDEChoiceEMF> choices) { m_paPPDChoices = std::move(choices); }
  ppd_option_t* getPPDOptions() const { return m_ptPPDOptions; }
  void setPPDOptions(ppd_option_t* option) { m_ptPPDOptions = option; }

  // What the host's window view shows of this control.
  virtual api::ControlView View() const;

  const ControlAccessInfo* AccessInfo() const { return ctrlDataAccessInfoPtr; }
  bool ValueDidChange() const { return valueDidChange; }
  void SetGroup(int32_t group) { ctrlInWhichGroup = group; }
  int32_t Group() const { return ctrlInWhichGroup; }

 protected:
  // The change reactions in their order: update, self update, hide, disable.
  void RunReactions();
  // Sets the records shared by the creation operations.
  void SetRecords(const ControlConstrainInfo* constrain, const ControlAccessInfo* access, PreferenceScope user);
  // Allocates both blocks with `size` zero bytes each (kept when they
  // already have that size).
  void AllocateBlocks(size_t size);
  bool HasBlocks() const { return !dataBlk_.empty() && !uiBlk_.empty(); }
  unsigned char* DataBlock() { return dataBlk_.empty() ? nullptr : dataBlk_.data(); }
  const unsigned char* DataBlock() const { return dataBlk_.empty() ? nullptr : dataBlk_.data(); }
  unsigned char* UiBlock() { return uiBlk_.empty() ? nullptr : uiBlk_.data(); }
  const unsigned char* UiBlock() const { return uiBlk_.empty() ? nullptr : uiBlk_.data(); }
  // 32-bit values of numeric blocks (0 without block).
  int32_t DataValue() const;
  int32_t UiValue() const;
  void SetDataValue(int32_t value);
  void SetUiValue(int32_t value);
  // The list of `table` for `index`, or an empty list.
  static ControlIdList Entry(ConstrainTable table, int index);
  // Runs Update on every control of the update-table list for `number`.
  void RunUpdateStep(int number);
  // Translation of `key` in the owner's string table ("" table = default),
  // or nothing.
  std::optional<std::string> Translate(std::string_view key, bool defaultTable = false) const;
  const PlatformServices& Services() const;
  PrintSettings* CurrentSettings() const;
  // The value under the control's ticket key in the current print settings.
  std::optional<std::string> ReadTicketValue() const;
  // True when a write for the control's preference user may happen.
  bool MayWritePreference() const;

  api::Widget* ControlPtr = nullptr;
  int32_t ctrlInWhichGroup = -1;
  ControlOwner* ctrlParentPanelPtr = nullptr;
  uint32_t ctrlDataSize = 0;
  int32_t ctrlConstrainCount = 0;
  int32_t ctrlHideCount = 0;
  const ControlConstrainInfo* ctrlConstrainControlArray = nullptr;
  const ControlAccessInfo* ctrlDataAccessInfoPtr = nullptr;
  PreferenceScope userNameinPreference = PreferenceScope::CurrentUser;
  std::vector<PDEChoiceEMF> m_paPPDChoices;
  ppd_option_t* m_ptPPDOptions = nullptr;
  std::optional<std::string> LocalizeTableName;
  bool valueDidChange = false;
  bool absent_ = false;

 private:
  std::vector<unsigned char> dataBlk_;
  std::vector<unsigned char> uiBlk_;
};

// Adds the summary line `title` → `value`; a title the summary holds
// already keeps its first value and place.
void AddSummaryEntry(api::SummaryInfo& summary, const std::string& title, std::string value);

// The ticket text of a value: its escaped form when it begins with "/" or
// holds an apostrophe, a comma or a backslash; unchanged otherwise.
std::string TicketText(std::string_view value);

// Reads a ticket text back: a text beginning with "/" is decoded from the
// escaped form (pieces of 256 and more give byte 0).
std::string TicketTextDecoded(std::string_view text);

}  // namespace kq::pde
