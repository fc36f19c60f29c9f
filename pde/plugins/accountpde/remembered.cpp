#include "remembered.h"

#include <algorithm>
#include <cstdio>

#include "pde/framework/store/remembered_values.h"
#include "pde/framework/util/users.h"

namespace kq::pde::accountpde {

void RememberedValues::Add(BaseControlEMF* control, PreferenceScope scope) {
  if (control != nullptr) entries_.push_back({control, scope});
}

bool RememberedValues::LoadOne(BasePrintPanelEMF& panel, const Entry& e) const {
  const ControlAccessInfo* access = e.control->AccessInfo();
  if (access == nullptr || access->preferenceKey == nullptr) return false;
  const std::optional<std::string> text = GetPreferenceFromSystem(
      panel.Services().preferences, e.scope, panel.GetCurrentPrinterString(), access->preferenceKey);
  return text && e.control->ConvertFromPreferenceString(*text);
}

void RememberedValues::Load(BasePrintPanelEMF& panel) const {
  for (const Entry& e : entries_) {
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
    if (std::find(controls.begin(), controls.end(), e.control) == controls.end()) continue;
    if (!LoadOne(panel, e)) e.control->SetControlValueToDefault();
  }
}

bool RememberedValues::StoreOne(BasePrintPanelEMF& panel, const Entry& e) const {
  const ControlAccessInfo* access = e.control->AccessInfo();
  if (access == nullptr || access->preferenceKey == nullptr) return true;
  const PlatformServices& services = panel.Services();
  if (e.scope == PreferenceScope::AnyUser &&
      (services.identity == nullptr || !IsUserAdmin(*services.identity))) {
    return true;  // only an administrator sets the values of all users
  }
  std::string text;
  if (!e.control->ConvertToPreferenceString(&text)) return false;
  if (SetPreferenceToSystem(services.preferences, e.scope, panel.GetCurrentPrinterString(), access->preferenceKey,
                            text)) {
    return true;
  }
  if (e.scope == PreferenceScope::CurrentUser) return false;
  fprintf(stderr, "WARNING: the values of all users could not be stored (%s)\n", access->preferenceKey);
  return true;
}

bool RememberedValues::Store(BasePrintPanelEMF& panel) const {
  bool ok = true;
  for (const Entry& e : entries_) ok = StoreOne(panel, e) && ok;
  return ok;
}

bool RememberedValues::StoreOnly(BasePrintPanelEMF& panel, const std::vector<BaseControlEMF*>& controls) const {
  bool ok = true;
  for (const Entry& e : entries_) {
    if (std::find(controls.begin(), controls.end(), e.control) != controls.end()) ok = StoreOne(panel, e) && ok;
  }
  return ok;
}

std::optional<std::string> RecallText(BasePrintPanelEMF& panel, const char* key) {
  return GetPreferenceFromSystem(panel.Services().preferences, PreferenceScope::CurrentUser,
                                 panel.GetCurrentPrinterString(), key);
}

bool RememberText(BasePrintPanelEMF& panel, const char* key, const std::string& value) {
  return SetPreferenceToSystem(panel.Services().preferences, PreferenceScope::CurrentUser,
                               panel.GetCurrentPrinterString(), key, value);
}

}  // namespace kq::pde::accountpde
