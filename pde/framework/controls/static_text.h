// Static texts, the plug-in version label, push buttons, group boxes and
// the installable-option rules.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "pde/framework/controls/base_control.h"

namespace kq::pde {

class StaticTextEditControlEMF : public BaseControlEMF {
 public:
  // `summaryKey` is the string-table key of the shown text.
  void CreateControl(api::Widget* widget, const TextEditIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user, const TextEditFilterData* filter,
                     const char* summaryKey);
  // Shows the translation of the summary key (no change without one).
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // Sets the text directly (`value` is UTF-8 of `size` bytes).
  bool SetExternalValueToUI(const void* value, size_t size) override;
  void PPDCtrlShow() override {}
  void PPDCtrlHide() override {}
  // Draws the text in the control colour when enabled, grey when disabled.
  void Enable() override;
  void Disable() override;
  void ResetStatus() override;
  api::ControlView View() const override;

 protected:
  void UpdateTextColor();
  std::optional<std::string> summaryKey_;
};

// "Ver." followed by the bundle version (" Build " read as "."), with one
// more "." when the CDF file is not usable; hidden at initialisation.
class VersionStringSTextEMF : public StaticTextEditControlEMF {
 public:
  void CreateControl(api::Widget* widget, const char* titleKey, bool cdfSupport);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // Hides the label again on systems older than 10.7.
  void ResetStatus() override;
  // The label text for a bundle version.
  static std::string VersionText(std::string_view bundleVersion, bool cdfSupport);

 private:
  bool cdfSupport_ = true;
};

// A push button: no value; plug-ins give it behaviour in UIEventHandler.
class BaseButtonEMF : public BaseControlEMF {
 public:
  void CreateControl(api::Widget* widget) { BaseControlEMF::CreateControl(widget); }
  // `role` ("OK", "Cancel", "Restore", "Help" or empty) names it for a host.
  void CreateControl(api::Widget* widget, const char* titleKey, const char* role = nullptr);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  void RequestControlAction() override { UIEventHandler(); }
  api::ControlView View() const override;

 protected:
  std::optional<std::string> titleKey_;
  std::string role_;
};

// A push button whose action its creator gives: a set-up button that opens
// a window, a button with a role in its window.
class PushButtonEMF : public BaseButtonEMF {
 public:
  void CreateControl(api::Widget* widget, const char* titleKey, std::function<void()> action,
                     const char* role = nullptr);
  bool UIEventHandler() override {
    if (action_) action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

// A group box: a widget and a title key (default table).
class GroupBoxControlEMF : public BaseControlEMF {
 public:
  void CreateControl(api::Widget* widget, const char* titleKey);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  void setTargetandAction() override {}
  api::ControlView View() const override;

 private:
  std::optional<std::string> titleKey_;
};

// Disables controls according to the marked choice of a PPD installable
// option: the first rule whose choice is a prefix of the marked choice wins.
class InstallableControlEMF : public BaseControlEMF {
 public:
  void CreateControl(const char* keyword, std::span<const InstallableRule> rules);
  // 1000 when a rule applied, else 0.
  int ConstrainPanelControlFromPPD(ppd_file_t* ppd) override;

 private:
  std::string keyword_;
  std::span<const InstallableRule> rules_;
};

}  // namespace kq::pde
