// The panels' remembered values: kept in the platform's preference store
// (the current user's or all users'), per printer, on every system version,
// since on this platform print settings do not outlive the dialog.
// Passwords are stored encrypted by the framework's store.
#pragma once
#include <string>
#include <vector>

#include "pde/framework/controls/base_control.h"
#include "pde/framework/panels/base_print_panel.h"

namespace kq::pde::accountpde {

class RememberedValues {
 public:
  // Remembers `control` under its preference key in `scope`.
  void Add(BaseControlEMF* control, PreferenceScope scope);
  // Loads every control: the print settings' value, else the remembered
  // one, else the default.
  void Load(BasePrintPanelEMF& panel) const;
  // Loads every control's remembered value (the default without one).
  void LoadRemembered(BasePrintPanelEMF& panel) const;
  // Loads only the listed controls' remembered values (defaults otherwise).
  void LoadOnly(BasePrintPanelEMF& panel, const std::vector<BaseControlEMF*>& controls) const;
  // Stores every control that may be stored (all-users values only by an
  // administrator), one change of each store; false, with a warning, when
  // a store could not be written.
  bool Store(BasePrintPanelEMF& panel) const;
  // The same for the listed controls (all when the list is empty).
  bool StoreOnly(BasePrintPanelEMF& panel, const std::vector<BaseControlEMF*>& controls) const;

 private:
  struct Entry {
    BaseControlEMF* control;
    PreferenceScope scope;
  };
  bool LoadOne(BasePrintPanelEMF& panel, const Entry& e) const;
  std::vector<Entry> entries_;
};

// Text values remembered by the panel itself: (key, text) in the current
// user's store for the panel's printer; a failure is a warning.
std::optional<std::string> RecallText(BasePrintPanelEMF& panel, const char* key);
bool RememberTexts(BasePrintPanelEMF& panel, const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace kq::pde::accountpde
