// The accounting panel's windows: the two settings windows (one per account
// mode, the same fields under their own keys) and the input window shown at
// print, whose hideable values each have a plain and a masked field.
#pragma once
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "fields.h"
#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/counted_rule.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/panels/popup_window.h"

namespace kq::pde::accountpde {

class JBAPDEkvq27;

// A list that runs `onUserChange` after a user's change.
class ReactingListEMF : public PopupControlEMF {
 public:
  bool UIEventHandler() override;
  std::function<void(int before, int now)> onUserChange;
};

// A radio button whose user click can be refused by `mayTurnOn`.
class GuardedRadioEMF : public RadioButtonEMF {
 public:
  bool UIEventHandler() override;
  std::function<bool()> mayTurnOn;
};

// The login name field: the login name, never loaded, stored or checked.
class LoginFieldEMF : public AccountTextField {
 public:
  bool GetValueToPreset() override { return false; }
  bool InvalidateData() override { return true; }
};

// The fields of a settings window, in creation order.
enum InfoField {
  kFieldSettingRadio,
  kFieldInputRadio,
  kFieldUserIDList,
  kFieldLogin,
  kFieldUserID,
  kFieldUserPassword,
  kFieldDomain,
  kFieldAccountID,
  kFieldStorageID,
  kFieldStoragePassword,
  kFieldLastInput,
  kFieldHideUserID,
  kFieldHideAccountID,
  kInfoFieldCount
};

class JBAInfoWndEMF : public PopupWinInPanelEMF {
 public:
  // `admin`: the administrator keys, the all-users store and tags minus
  // 1000 (the user-mode window); otherwise the user keys.
  void Build(InterfaceWindow* window, JBAPDEkvq27* panel, bool admin);
  bool IsAdminKeys() const { return admin_; }
  int Tag(int userTag) const;
  BaseControlEMF* Field(InfoField f) const { return fields_[f]; }
  AccountTextField* Text(InfoField f) const;

  bool getbEnterUserDetails() const;
  bool getbDisplayPrevious() const;
  bool getbHideUserID() const;
  bool getbHideAccountID() const;
  bool getbUseLoginNameSelect() const;

  bool Accept() override;
  bool ShowHelp(std::string_view page) override;
  // The summary lines of this window.
  void AddSummary(api::SummaryInfo& summary);

 protected:
  void ApplyWindowRules() override;

 private:
  // Validates the user ID, password, account ID and billing ID fields.
  bool DetailsPass();

  JBAPDEkvq27* panel_ = nullptr;
  bool admin_ = false;
  std::array<BaseControlEMF*, kInfoFieldCount> fields_{};
  // The fields each information-set case disables (cases 1 to 9), and
  // every field (a non-administrator's view of the all-users values).
  std::array<std::vector<int32_t>, 10> caseFields_;
  std::vector<int32_t> allFields_;
  std::array<CountedRule*, 10> caseRules_{};
  CountedRule* lockedRule_ = nullptr;
};

class JBAInputWindowEMF : public PopupWinInPanelEMF {
 public:
  void Build(InterfaceWindow* window, JBAPDEkvq27* panel);
  // Loads the values (remembered ones when the settings window remembers
  // them), applies the pairs and the case, and shows the window modally.
  int Present(const JBAInfoWndEMF& settings);
  // The same without showing it.
  void SimulateWindow(const JBAInfoWndEMF& settings);
  bool Accept() override;
  void Reject() override;
  bool ShowHelp(std::string_view page) override;
  // The ten text fields back to their defaults, stored.
  void SetControlDataToDefault();
  std::vector<BaseControlEMF*> TextFields() const;
  std::vector<BaseControlEMF*> Radios() const { return {auth_, storage_}; }
  bool Accepted() const { return accepted_; }

 protected:
  // The masked or plain field of each pair, and the case's rules.
  void ApplyWindowRules() override;

 private:
  void Prepare(const JBAInfoWndEMF& settings);
  void ApplyCase(int infoCase);
  // Copies each pair's shown field into its hidden twin.
  void SyncPairs();
  // The field (when shown and enabled) passes its checks; a failure shows
  // its message.
  bool FieldPasses(AccountTextField* field);
  // Both fields of the listed pairs (0 user ID, 1 domain, 2 account ID,
  // 3 billing ID) pass.
  bool SidePasses(std::initializer_list<size_t> pairs);

  JBAPDEkvq27* panel_ = nullptr;
  GuardedRadioEMF* auth_ = nullptr;
  GuardedRadioEMF* storage_ = nullptr;
  // Plain and masked fields of user ID, domain, account ID and billing ID.
  std::array<std::pair<AccountTextField*, AccountTextField*>, 4> pairs_{};
  AccountTextField* userPassword_ = nullptr;
  AccountTextField* storagePassword_ = nullptr;
  CountedRule* plainHidden_ = nullptr;
  CountedRule* maskedHidden_ = nullptr;
  CountedRule* plainAccountHidden_ = nullptr;
  CountedRule* maskedAccountHidden_ = nullptr;
  std::array<CountedRule*, 10> caseHidden_{};
  std::array<CountedRule*, 10> caseDisabled_{};
  bool accepted_ = false;
  bool hideUser_ = true;
  bool hideAccount_ = true;
  int case_ = 1;
};

}  // namespace kq::pde::accountpde
