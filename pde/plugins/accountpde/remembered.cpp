/*
 * Keeps a list of (control, scope) pairs and moves their values between the controls and the
 * platform's preference store, keyed by the current printer and each control's preference key. The
 * load functions differ only in whether the print settings' preset is tried first and in which
 * controls they touch; any control that loads nothing falls to its default. StoreOnly gathers each
 * scope's values into one write per store. RecallText and RememberTexts do the same for free-form
 * keys in the current user's store.
 */
#include "remembered.h"

#include <algorithm>
#include <cstdio>

#include "pde/framework/store/remembered_values.h"
#include "pde/framework/util/users.h"

namespace kq::pde::accountpde {

void RememberedValues::Add(BaseControlEMF* control, PreferenceScope scope) {
  // A null control is ignored; adding a control twice makes two entries.
  if (control != nullptr) entries_.push_back({control, scope});
}

bool RememberedValues::LoadOne(BasePrintPanelEMF& panel, const Entry& e) const {
  const ControlAccessInfo* access = e.control->AccessInfo();
  // Without access info or a preference key nothing is read, and the caller falls back to the
  // default.
  if (access == nullptr || access->preferenceKey == nullptr) return false;
  const std::optional<std::string> text = GetPreferenceFromSystem(
      panel.Services().preferences, e.scope, panel.GetCurrentPrinterString(), access->preferenceKey);
  // A stored text the control refuses counts as missing.
  return text && e.control->ConvertFromPreferenceString(*text);
}

void RememberedValues::Load(BasePrintPanelEMF& panel) const {
  for (const Entry& e : entries_) {
    // The print settings' value takes precedence; the remembered value is only read when there is
    // no preset.
    if (e.control->GetValueToPreset()) continue;
    if (!LoadOne(panel, e)) e.control->SetControlValueToDefault();
  }
}

void RememberedValues::LoadRemembered(BasePrintPanelEMF& panel) const {
  for (const Entry& e : entries_) {
    if (!LoadOne(panel, e)) e.control->SetControlValueToDefault();
  }
}

void RememberedValues::LoadOnly(BasePrintPanelEMF& panel, const std::vector<BaseControlEMF*>& controls) const {
  for (const Entry& e : entries_) {
    // Controls not listed keep their current value.
    if (std::find(controls.begin(), controls.end(), e.control) == controls.end()) continue;
    if (!LoadOne(panel, e)) e.control->SetControlValueToDefault();
  }
}

bool RememberedValues::StoreOnly(BasePrintPanelEMF& panel, const std::vector<BaseControlEMF*>& controls) const {
  const PlatformServices& services = panel.Services();
  // Without an identity service the user is not taken as an administrator.
  const bool admin = services.identity != nullptr && IsUserAdmin(*services.identity);
  bool ok = true;
  for (PreferenceScope scope : {PreferenceScope::CurrentUser, PreferenceScope::AnyUser}) {
    // Only an administrator sets the values of all users.
    if (scope == PreferenceScope::AnyUser && !admin) continue;
    std::vector<std::pair<std::string, std::string>> values;
    for (const Entry& e : entries_) {
      const ControlAccessInfo* access = e.control->AccessInfo();
      if (e.scope != scope || access == nullptr || access->preferenceKey == nullptr) continue;
      // An empty list selects every entry.
      if (!controls.empty() && std::find(controls.begin(), controls.end(), e.control) == controls.end()) continue;
      std::string text;
      // A control that yields no text is left out of the write.
      if (!e.control->ConvertToPreferenceString(&text)) continue;
      values.emplace_back(access->preferenceKey, std::move(text));
    }
    // Skips the write when the scope has nothing to store.
    if (values.empty()) continue;
    if (!SetPreferencesToSystem(services.preferences, scope, panel.GetCurrentPrinterString(), values)) {
      fprintf(stderr, "kqdriver: warning: the %s remembered values could not be stored\n",
              scope == PreferenceScope::AnyUser ? "all users'" : "user's");
      // A failed write does not stop the other scope; the failure is only reported through the
      // result.
      ok = false;
    }
  }
  return ok;
}

bool RememberedValues::Store(BasePrintPanelEMF& panel) const { return StoreOnly(panel, {}); }

std::optional<std::string> RecallText(BasePrintPanelEMF& panel, const char* key) {
  return GetPreferenceFromSystem(panel.Services().preferences, PreferenceScope::CurrentUser,
                                 panel.GetCurrentPrinterString(), key);
}

bool RememberTexts(BasePrintPanelEMF& panel, const std::vector<std::pair<std::string, std::string>>& values) {
  if (SetPreferencesToSystem(panel.Services().preferences, PreferenceScope::CurrentUser,
                             panel.GetCurrentPrinterString(), values)) {
    return true;
  }
  fprintf(stderr, "kqdriver: warning: the user's remembered values could not be stored\n");
  return false;
}

}  // namespace kq::pde::accountpde
