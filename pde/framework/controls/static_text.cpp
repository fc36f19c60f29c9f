/*
 * Implements the controls that hold no value: static texts that show a translated summary and turn
 * grey when disabled, the version label, titled buttons with an optional role, group boxes, and a
 * control that disables others from a PPD installable option. Each CreateControl binds the widget
 * and stores keys. InitializeCtrl, which gets the bundle, does the translation and writes titles
 * or text to the widget. View adds the stored title key and role to the base description.
 */
#include "pde/framework/controls/static_text.h"

#include <cstring>

#include "pde/framework/util/localize.h"

namespace kq::pde {

void StaticTextEditControlEMF::CreateControl(api::Widget* widget, const TextEditIniData*,
                                             const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                             PreferenceScope user, const TextEditFilterData*, const char* summaryKey) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  if (summaryKey != nullptr) summaryKey_ = summaryKey;
}

bool StaticTextEditControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  if (summaryKey_ && ControlPtr != nullptr) {
    // When the key has no translation, the widget keeps the text it already had.
    if (std::optional<std::string> text = Translate(*summaryKey_)) ControlPtr->SetStringValue(*text);
  }
  return true;
}

bool StaticTextEditControlEMF::SetExternalValueToUI(const void* value, size_t size) {
  if (value == nullptr || ControlPtr == nullptr) return false;
  const char* text = static_cast<const char*>(value);
  // strnlen stops at the first zero byte or after `size` bytes, so the buffer need not be
  // NUL-terminated.
  ControlPtr->SetStringValue(std::string_view(text, strnlen(text, size)));
  return true;
}

void StaticTextEditControlEMF::UpdateTextColor() {
  // IsEnabled is read after the base enable, disable or reset call, so the colour follows the new
  // state.
  if (ControlPtr != nullptr)
    ControlPtr->SetTextColor(ControlPtr->IsEnabled() ? api::TextColor::Control : api::TextColor::Disabled);
}

void StaticTextEditControlEMF::Enable() {
  BaseControlEMF::Enable();
  UpdateTextColor();
}

void StaticTextEditControlEMF::Disable() {
  BaseControlEMF::Disable();
  UpdateTextColor();
}

void StaticTextEditControlEMF::ResetStatus() {
  BaseControlEMF::ResetStatus();
  UpdateTextColor();
}

api::ControlView StaticTextEditControlEMF::View() const {
  api::ControlView v = BaseControlEMF::View();
  if (summaryKey_) v.titleKey = *summaryKey_;
  return v;
}

std::string VersionStringSTextEMF::VersionText(std::string_view bundleVersion, bool cdfSupport) {
  static constexpr std::string_view kBuild = " Build ";
  std::string text = "Ver.";
  // Each " Build " becomes a single "."; e.g. "2.1 Build 5" becomes "Ver.2.1.5", or "Ver.2.1.5."
  // without CDF support.
  for (size_t pos = 0; pos < bundleVersion.size();) {
    if (bundleVersion.substr(pos, kBuild.size()) == kBuild) {
      text += '.';
      pos += kBuild.size();
    } else {
      text += bundleVersion[pos++];
    }
  }
  if (!cdfSupport) text += '.';
  return text;
}

void VersionStringSTextEMF::CreateControl(api::Widget* widget, const char* titleKey, bool cdfSupport) {
  StaticTextEditControlEMF::CreateControl(widget, nullptr, nullptr, nullptr, PreferenceScope::CurrentUser, nullptr,
                                          nullptr);
  (void)titleKey;
  cdfSupport_ = cdfSupport;
}

bool VersionStringSTextEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  if (ControlPtr == nullptr) return true;
  // Falls back to the parent panel's bundle when none is passed. With neither bundle, the version
  // is empty and the text is "Ver." or "Ver..".
  const Bundle* own = bundle != nullptr ? bundle : (ctrlParentPanelPtr ? ctrlParentPanelPtr->GetPDEBundleRef() : nullptr);
  ControlPtr->SetStringValue(VersionText(own != nullptr ? own->Version() : std::string(), cdfSupport_));
  ControlPtr->SetHidden(true);
  return true;
}

void VersionStringSTextEMF::ResetStatus() {
  StaticTextEditControlEMF::ResetStatus();
  const SystemVersion* version = Services().systemVersion;
  // After the base reset, systems whose version is below kOsVersion10_7 get the label hidden
  // again; on newer ones its visibility is left as the reset made it.
  if (ControlPtr != nullptr && version != nullptr && version->Value() < kOsVersion10_7) ControlPtr->SetHidden(true);
}

void BaseButtonEMF::CreateControl(api::Widget* widget, const char* titleKey, const char* role) {
  BaseControlEMF::CreateControl(widget);
  if (titleKey != nullptr) titleKey_ = titleKey;
  // A null role becomes an empty string, so View always has a role string to copy.
  role_ = role != nullptr ? role : "";
}

bool BaseButtonEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  if (titleKey_ && ControlPtr != nullptr) {
    if (std::optional<std::string> title = Translate(*titleKey_)) ControlPtr->SetTitle(*title);
  }
  return true;
}

api::ControlView BaseButtonEMF::View() const {
  api::ControlView v = BaseControlEMF::View();
  if (titleKey_) v.titleKey = *titleKey_;
  v.role = role_;
  return v;
}

void PushButtonEMF::CreateControl(api::Widget* widget, const char* titleKey, std::function<void()> action,
                                  const char* role) {
  BaseButtonEMF::CreateControl(widget, titleKey, role);
  action_ = std::move(action);
}

void GroupBoxControlEMF::CreateControl(api::Widget* widget, const char* titleKey) {
  BaseControlEMF::CreateControl(widget);
  if (titleKey != nullptr) titleKey_ = titleKey;
}

bool GroupBoxControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  if (titleKey_ && ControlPtr != nullptr) {
    if (std::optional<std::string> title = Translate(*titleKey_, true)) ControlPtr->SetTitle(*title);
  }
  return true;
}

api::ControlView GroupBoxControlEMF::View() const {
  api::ControlView v = BaseControlEMF::View();
  if (titleKey_) v.titleKey = *titleKey_;
  return v;
}

void InstallableControlEMF::CreateControl(const char* keyword, std::span<const InstallableRule> rules) {
  // This control has no widget; it exists only to apply the rules read from the PPD.
  BaseControlEMF::CreateControl(nullptr);
  keyword_ = keyword != nullptr ? keyword : "";
  rules_ = rules;
}

int InstallableControlEMF::ConstrainPanelControlFromPPD(ppd_file_t* ppd) {
  // Without a PPD, a keyword or a marked choice, nothing is disabled and 0 is returned.
  if (ppd == nullptr || keyword_.empty()) return 0;
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, keyword_.c_str());
  if (marked == nullptr) return 0;
  const std::string_view name(marked->choice);
  for (const InstallableRule& rule : rules_) {
    if (rule.choice == nullptr) continue;
    const std::string_view prefix(rule.choice);
    // Prefix match: a rule choice "Tray" matches a marked choice "Tray2", and an empty rule choice
    // matches any marked choice. Rules are tried in order, and only the first match disables its
    // controls.
    if (name.substr(0, prefix.size()) == prefix) {
      DisableControlConstrains(rule.controls);
      return 1000;
    }
  }
  return 0;
}

}  // namespace kq::pde
