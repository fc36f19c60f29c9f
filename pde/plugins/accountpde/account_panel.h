// The accounting panel: who the job belongs to (user ID, passwords, domain,
// account and billing IDs), in the account mode an administrator chose, set
// in a settings window or typed at print in the input window.
#pragma once
#include <optional>
#include <string>

#include "account_windows.h"
#include "fields.h"
#include "pde/framework/panels/print_panel.h"
#include "remembered.h"
#include "variant.h"

namespace kq::pde::accountpde {

class JBAPDEkvq27 : public PrintPanelEMF {
 public:
  JBAPDEkvq27(api::HostCallback* callback, const Bundle* bundle, PanelVariant variant);

  std::string panelName() override;
  void CreatePanel(InterfaceWindow* window) override;
  bool shouldPrint() override;
  bool saveValuesAndReturnError() override;
  void GetSummaryText(api::SummaryInfo& summary) override;
  std::optional<int> PanelType() const override { return type_; }

  // Queries of the controls and windows.
  int getPDEType() const { return type_; }
  bool IsUtf8() const { return utf8_; }
  bool IsAdmin();
  // 0 for the first account mode (user mode), 1 for the second; -1 without list.
  int getAccountMode() const;
  // The information-set case (1-9).
  int getInfoSetMode() const;
  bool HasSelectID() const { return hasSelectID_; }
  std::string LoginUserName();
  // The settings window of the current account mode.
  JBAInfoWndEMF* ActiveWindow() const;
  void Remember(BaseControlEMF* control, PreferenceScope scope) { remembered_.Add(control, scope); }
  // The input window's remembered texts: recalled, stored, forgotten.
  void RecallInput();
  bool RememberInput();
  void ForgetInput();
  bool ShowHelpFamily(const std::string& family);

  // Field rules by variant and encoding.
  FieldRule UserIDRule(bool input) const;
  FieldRule UserPasswordRule() const;
  FieldRule DomainRule() const;
  FieldRule AccountIDRule() const;
  FieldRule StorageIDRule(bool input) const;
  FieldRule StoragePasswordRule() const;

 protected:
  std::string Kind() const override;
  std::string InterfaceName() const override { return AccountLayout(variant_); }
  std::span<const int> EncryptedTags() const override;
  bool LoadValues() override;
  void WriteValues() override;

 private:
  // Recomputes the case from QZSelectID and the information list.
  void UpdateCase();
  // The input window at print; false when it was cancelled.
  bool OnClickPrintCommand();
  bool StoreValues();
  // The computer name, host name and client address.
  bool SetInformationToTicket(PrintSettings* settings, bool locked);

  PanelVariant variant_;
  int type_ = 0;
  bool utf8_ = false;
  bool hasSelectID_ = false;
  int selectID_ = -1;  // position of QZSelectID's default among the known choices
  int passwordMinimum_ = 0;
  PopupControlEMF* modeList_ = nullptr;
  ReactingListEMF* infoList_ = nullptr;
  PopupControlEMF* caseList_ = nullptr;
  JBAInfoWndEMF* userModeWindow_ = nullptr;
  JBAInfoWndEMF* adminModeWindow_ = nullptr;
  JBAInputWindowEMF* input_ = nullptr;
  CountedRule* nonAdmin_ = nullptr;
  CountedRule* case8_ = nullptr;
  RememberedValues remembered_;
  RememberedValues inputRemembered_;
};

}  // namespace kq::pde::accountpde
