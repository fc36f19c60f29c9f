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
  // administrator). False when a current user's value could not be stored.
  bool Store(BasePrintPanelEMF& panel) const;
  bool StoreOnly(BasePrintPanelEMF& panel, const std::vector<BaseControlEMF*>& controls) const;

 private:
  struct Entry {
    BaseControlEMF* control;
    PreferenceScope scope;
  };
  bool LoadOne(BasePrintPanelEMF& panel, const Entry& e) const;
  bool StoreOne(BasePrintPanelEMF& panel, const Entry& e) const;
  std::vector<Entry> entries_;
};

// A text value remembered by the panel itself: `key` in the current user's
// store for the panel's printer.
std::optional<std::string> RecallText(BasePrintPanelEMF& panel, const char* key);
bool RememberText(BasePrintPanelEMF& panel, const char* key, const std::string& value);

}  // namespace kq::pde::accountpde
