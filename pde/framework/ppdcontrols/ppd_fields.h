// Text fields for an option's custom value, and option titles.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "pde/framework/controls/static_text.h"
#include "pde/framework/controls/text_edit.h"
#include "pde/framework/ppdcontrols/ppd_binding.h"

namespace kq::pde {

class PPDTextEditControlEMF : public TextEditCtrlEMF, protected PPDBinding {
 public:
  void CreateControl(api::Widget* widget, const char* keyword, const TextEditIniData* ini,
                     const ControlConstrainInfo* constrain, const ControlAccessInfo* access, PreferenceScope user,
                     const TextEditFilterData* filter);
  // The PPD default choice name becomes the default text.
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  bool GetValueToPreset() override { return GetTextValueToPreset(); }
  // Commits, then marks "Custom." followed by a non-empty text.
  void SetValueFromUIToControl() override;
  // Taking part in validation: neither hidden nor disabled.
  bool ToValidate() const;
  // Empty text, width outside the limits or a filtered character: invalid
  // (no alert).
  bool InvalidateData() override;
  // Nothing is remembered while the field is hidden.
  bool SetValueToPreference() override;
  bool RestorePPD(ppd_file_t* ppd);
  bool PPDMarkOptionByIndex(ppd_file_t* ppd, std::string_view text);
  api::ControlView View() const override;
  const std::string& Keyword() const { return kPPDMainKey; }
};

class PPDTextEditControlExtEMF : public PPDTextEditControlEMF {
 public:
  void CreateControl(const char* keyword, const TextEditIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user, const TextEditFilterData* filter,
                     double totalLength, double titleLength, BaseControlEMF* titleCtrl, int row, int group,
                     api::Widget* parentGroup, const PPDCtrlPositionData* position, int ctrlTag);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // Enabled from each choice record in turn: the last decides.
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;
  void SetControlValueToDefault() override { TextEditCtrlEMF::SetControlValueToDefault(); }
  void ResetStatus() override;
  double GetControlPosition() const;
  const CtrlBounds& Bounds() const { return TextFieldCtrlBounds; }

 private:
  std::string ppdKeyCStr;
  int indexInPanel = 0;
  api::Widget* parentGroupBox = nullptr;
  const PPDCtrlPositionData* ppdCtrlPositionDataPtr = nullptr;
  CtrlBounds TextFieldCtrlBounds;
  BaseControlEMF* titleTextPtr = nullptr;
  std::unique_ptr<HeadlessWidget> ownWidget_;
};

class PPDStaticTextCtrlEMF : public StaticTextEditControlEMF {
 public:
  // As the static text; the keyword is not kept.
  void CreateControl(api::Widget* widget, const char*, const TextEditIniData* ini,
                     const ControlConstrainInfo* constrain, const ControlAccessInfo* access, PreferenceScope user,
                     const TextEditFilterData* filter, const char* summaryKey) {
    StaticTextEditControlEMF::CreateControl(widget, ini, constrain, access, user, filter, summaryKey);
  }
};

// A label that titles a PPD option: the option's translation and a colon.
// It keeps its keyword, so a host knows which option it titles.
class PPDOptionTitleCtrlEMF : public StaticTextEditControlEMF {
 public:
  void CreateControl(api::Widget* widget, const char* keyword);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  api::ControlView View() const override;
  const std::string& Keyword() const { return keyword_; }

 private:
  std::string keyword_;
};

// A label made from a template that shows an option's title in a row.
class PPDStaticTextCtrlExtEMF : public StaticTextEditControlEMF {
 public:
  void CreateControl(api::Widget* templateLabel, const char* keyword, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user, double labelLength, int row, int group,
                     api::Widget* parentGroup, const PPDCtrlPositionData* position);
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  void PPDCtrlShow() override { BaseControlEMF::PPDCtrlShow(); }
  void PPDCtrlHide() override { BaseControlEMF::PPDCtrlHide(); }
  api::ControlView View() const override;
  double GetControlPosition() const;
  const CtrlBounds& Bounds() const { return TitleCtrlBounds; }

 private:
  std::string ppdKeyCStr;
  int indexInPanel = 0;
  api::Widget* parentGroupBox = nullptr;
  const PPDCtrlPositionData* ppdCtrlPositionDataPtr = nullptr;
  CtrlBounds TitleCtrlBounds;
  std::unique_ptr<HeadlessWidget> textCtrlPtr;
};

}  // namespace kq::pde
