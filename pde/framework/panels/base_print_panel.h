// The base of every panel and sub-window: its controls in the order they
// were added, installable-option controls, sub-windows, the current print
// settings, PPD, callback object and session, and the broadcasts that run
// an operation over all of them.
#pragma once
#include <cups/ppd.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pde/api/host_callback.h"
#include "pde/api/panel.h"
#include "pde/framework/controls/base_control.h"
#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/counted_rule.h"
#include "pde/framework/controls/static_text.h"
#include "pde/framework/panels/interface_description.h"
#include "pde/platform/preferences.h"

namespace kq::pde {

class PopupWinInPanelEMF;

class BasePrintPanelEMF : public ControlOwner {
 public:
  BasePrintPanelEMF() = default;
  ~BasePrintPanelEMF() override;
  BasePrintPanelEMF(const BasePrintPanelEMF&) = delete;
  BasePrintPanelEMF& operator=(const BasePrintPanelEMF&) = delete;

  // Releases the three lists and the printer identifier.
  void terminate();
  // Creates empty lists, stores the window, clears the other fields.
  virtual void CreatePanel(InterfaceWindow* window);
  void SetPanelControlPtr(InterfaceWindow* window) { windowRef = window; }
  InterfaceWindow* GetPanelWindow() const { return windowRef; }
  void initWithCallback(api::HostCallback* callback) { m_pPDECallbackObj = callback; }

  // Broadcasts over the controls, then the sub-windows.
  virtual int Open();
  virtual int Close();
  virtual void GetSummaryText(api::SummaryInfo& summary);

  virtual bool InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd);
  void InitializeUserPaneControl(const Bundle* bundle, ppd_file_t* ppd);
  void InitilaizeChildWindow(const Bundle* bundle, ppd_file_t* ppd);
  void SetControlEventHandler();
  void ConstrainPanelControlFromPPD(ppd_file_t* ppd);
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;

  void SetCurrentPrintSession(PrintSession* session) { currentPrintSession = session; }
  PrintSession* GetCurrentPrintSession() const { return currentPrintSession; }
  std::string GetCurrentPrinterString() override { return currentPrintString; }
  // Stores the session and rebuilds the printer identifier; passes the
  // session down. False when the identifier cannot be made or a sub-window fails.
  bool SetCurrentPrinterString(PrintSession* session);
  bool SetCurrentPrintSettings(PrintSettings* settings, ppd_file_t* ppd, api::HostCallback* callback,
                               PrintSession* session);

  BaseControlEMF* GetPanelControl(int id) override;
  // Takes a control that has a widget (released otherwise); answers the
  // previous count.
  int RunTimeAddNewControl(std::unique_ptr<BaseControlEMF> control);
  int RunTimeAddNewInstallableControl(std::unique_ptr<BaseControlEMF> control);
  int RunTimeAddNewWindow(std::unique_ptr<PopupWinInPanelEMF> window);
  // Keeps a radio group for the panel's life.
  RadioGroupEMF* AdoptRadioGroup(std::unique_ptr<RadioGroupEMF> group);
  // A counted rule over controls of this panel (or of its sub-windows),
  // kept for the panel's life; a reset of the controls' counters
  // (ReInitializeUserPaneControl, ResetControlStatus) makes it forget that
  // it was applied.
  CountedRule* AddRule(RuleEffect effect, ControlIdList ids);

  // Creates the buttons `buttons` names, in the order OK, Cancel, Restore,
  // Help, each calling its operation below; a tag the window lacks makes no
  // button.
  void AddWindowButtons(InterfaceWindow* window, const WindowButtonsData& buttons);
  // What the buttons by role run. OK and Cancel belong to sub-windows: a
  // panel's do nothing.
  virtual bool Accept() { return true; }
  virtual void Reject() {}
  // Every control shows its default and runs its change reactions.
  virtual void RestoreDefaults() { SetDefaultValueToUI(); }
  // Opens `page` of the plug-in's help book (the layout's variant of the
  // page where the bundle has it); true when the viewer showed it.
  virtual bool ShowHelp(std::string_view page);

  virtual void SetUIDataToIniData();
  virtual void SetDefaultValueToUI();
  virtual bool GetValueFromPreference();
  virtual bool GetValueFromPreferenceWithPrinterSettings();
  virtual bool SetValueToPreference();
  virtual bool SetValueToPreferenceWithPrinterSettings();
  // Every control writes its value (encrypted when its tag is listed), then
  // every sub-window; false when any write failed.
  virtual bool SetValueToTicket(PrintSettings* settings, bool lock, std::span<const int> encryptTags);
  virtual bool SetValueToTicket(PrintSettings* settings, bool lock);
  void ReInitializeUserPaneControl(const Bundle* bundle, ppd_file_t* ppd);
  virtual void SetCurrentValueToUI();
  virtual void SetValueFromUIToControl();
  void SetParenetPane(BasePrintPanelEMF* parent) { pParentPane = parent; }
  BasePrintPanelEMF* GetParentWnd() const { return pParentPane; }
  ppd_file_t* GetPPDRefFromCurrentPrintSession();
  // Loads every control from the print settings (default when not found),
  // then the sub-windows, stopping after the first that answers NO.
  virtual bool GetValueFromPreset();
  void ResetControlStatus();
  void ResetCurrentControlStatus();

  const XPPDMap* Getxppd() override { return xppd.get(); }
  // Sets the map here and in every sub-window.
  void SetxppdPtr(std::shared_ptr<const XPPDMap> map);
  std::shared_ptr<const XPPDMap> GetxppdShared() const { return xppd; }
  virtual void setPreferDictionary(std::shared_ptr<PreferenceMap> user, std::shared_ptr<PreferenceMap> anyUser);
  std::shared_ptr<PreferenceMap> getPreferenceDictionaryRef() const { return preferenceDictionaryRef; }
  std::shared_ptr<PreferenceMap> getPreferenceDictionaryAnyUserRef() const { return preferenceDictionaryAnyUserRef; }

  const Bundle* GetPDEBundleRef() override { return pdeBundleRef; }
  std::vector<std::string>& getGroupNameStrArrayRef() { return AllGroupNameStrArray; }
  const std::vector<std::unique_ptr<BaseControlEMF>>& getCtrlGroupArrayRef() const { return fCtrlGroupArray; }
  const std::vector<std::unique_ptr<PopupWinInPanelEMF>>& Windows() const { return fWindowGroupArray; }
  void SetCurrentPMPrintSettings(PrintSettings* settings) { m_pSettings = settings; }
  PrintSettings* GetCurrentPMPrintSettings() override { return m_pSettings; }
  void SetCurrentPPD(ppd_file_t* ppd) { m_ptCurrentPPD = ppd; }
  ppd_file_t* GetCurrentPPD() override { return m_ptCurrentPPD; }
  void SetCurrentPDECallbackObj(api::HostCallback* callback) { m_pPDECallbackObj = callback; }
  api::HostCallback* GetCurrentPDECallbackObj() override { return m_pPDECallbackObj; }
  std::string GetLocalizeTableName() override { return LocalizeTableName.value_or("Localizable"); }
  const PlatformServices& Services() override;

  // Loads the named window of the bundle's interface description once and
  // keeps its objects; the window, or null.
  InterfaceWindow* loadNibNamed(std::string_view descriptionName, std::string_view windowName);
  // The host's view of the controls (installable ones have no widget).
  std::vector<api::ControlView> ControlViews() const;

 protected:
  // Every rule of the panel forgets that it was applied.
  void ForgetRules();
  // The widget of the panel's window with `tag`, or null.
  HeadlessWidget* ViewWithTag(int tag) const;

  std::optional<std::string> thePDEName;
  std::string currentPrintString;
  std::vector<std::unique_ptr<BaseControlEMF>> fCtrlGroupArray;
  std::vector<std::unique_ptr<BaseControlEMF>> fCtrlInstallableGroupArray;
  std::vector<std::unique_ptr<PopupWinInPanelEMF>> fWindowGroupArray;
  std::vector<std::unique_ptr<RadioGroupEMF>> radioGroups_;
  std::vector<std::unique_ptr<CountedRule>> rules_;
  std::optional<WindowButtonsData> buttons_;
  std::vector<std::string> AllGroupNameStrArray;
  std::vector<std::string> GeneralGroupOptionArray;
  std::shared_ptr<PreferenceMap> preferenceDictionaryRef;
  std::shared_ptr<PreferenceMap> preferenceDictionaryAnyUserRef;
  BasePrintPanelEMF* pParentPane = nullptr;
  InterfaceWindow* windowRef = nullptr;
  const Bundle* pdeBundleRef = nullptr;
  PrintSession* currentPrintSession = nullptr;
  std::shared_ptr<const XPPDMap> xppd;
  bool isRegistPrintEvent = false;
  PrintSettings* m_pSettings = nullptr;
  ppd_file_t* m_ptCurrentPPD = nullptr;
  api::HostCallback* m_pPDECallbackObj = nullptr;
  std::optional<std::string> LocalizeTableName;
  std::optional<InterfaceDescription> topLevelObjs;
};

}  // namespace kq::pde
