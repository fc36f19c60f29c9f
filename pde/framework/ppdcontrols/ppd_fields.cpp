/*
 * Binds text fields and labels to PPD options. A text field takes its default text from the
 * option's PPD default choice and marks the PPD when its value is committed. Text naming one of
 * the option's choices marks that choice; any other text marks "Custom." followed by the text. The
 * Ext variants own headless widgets placed on a group box row through ExtRowY, and the field
 * enables itself from its option's conflict records. Title labels show the option's translation,
 * the option title one with a trailing colon.
 */
#include "pde/framework/ppdcontrols/ppd_fields.h"

#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/util/text_utils.h"

namespace kq::pde {

void PPDTextEditControlEMF::CreateControl(api::Widget* widget, const char* keyword, const TextEditIniData* ini,
                                          const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                          PreferenceScope user, const TextEditFilterData* filter) {
  TextEditCtrlEMF::CreateControl(widget, ini, constrain, access, user, filter);
  kPPDMainKey = keyword != nullptr ? keyword : "";
}

bool PPDTextEditControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  TextEditCtrlEMF::InitializeCtrl(bundle, ppd);
  const XPPDMap* map = OwnerMap(ctrlParentPanelPtr);
  // Without a PPD or map nothing is read from the PPD, and true is returned.
  if (ppd == nullptr || map == nullptr) return true;
  Rebuild(ppd, map);
  m_ptPPDOptions = ppdFindOption(ppd, kPPDMainKey.c_str());
  if (auto choices = ArrayFromPPDOption(m_ptPPDOptions)) m_paPPDChoices = std::move(*choices);
  // The default choice's name itself becomes the default text.
  if (const auto def = GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str())) SetDefaultText(*def);
  return true;
}

bool PPDTextEditControlEMF::PPDMarkOptionByIndex(ppd_file_t* ppd, std::string_view text) {
  // Without a PPD nothing is marked, and that counts as accepted.
  if (ppd == nullptr) return true;
  // A text that names one of the option's own choices (its default, for
  // instance) marks that choice rather than a custom value of that name.
  const std::string name(text);
  // Example: with choices A4 and Letter, "A4" marks A4 and "200x300" marks "Custom.200x300". The
  // text "Custom", or any text when the option was not found, takes the custom path.
  if (m_ptPPDOptions != nullptr && std::string_view(name) != "Custom" && ppdFindChoice(m_ptPPDOptions, name.c_str()) != nullptr)
    return Mark(ctrlParentPanelPtr, name);
  return Mark(ctrlParentPanelPtr, std::string("Custom.").append(name));
}

bool PPDTextEditControlEMF::RestorePPD(ppd_file_t* ppd) {
  const std::string text = Text();
  // Empty text marks nothing and counts as accepted.
  if (text.empty()) return true;
  return PPDMarkOptionByIndex(ppd, text);
}

void PPDTextEditControlEMF::SetValueFromUIToControl() {
  TextEditCtrlEMF::SetValueFromUIToControl();
  // The commit runs before the mark, and the mark's result is not checked.
  RestorePPD(OwnerPPD(ctrlParentPanelPtr));
}

bool PPDTextEditControlEMF::ToValidate() const {
  return ControlPtr != nullptr && !ControlPtr->IsHidden() && ControlPtr->IsEnabled();
}

bool PPDTextEditControlEMF::InvalidateData() {
  // Without ini data, or while the field is hidden, disabled or has no widget, the field counts as
  // valid.
  if (!ini_ || !ToValidate()) return true;
  if (ctrlDataSize == 0) return false;
  // Example: with limits 1 to 8, a size of 9 is invalid. The filter, if there is one, checks the
  // UI text last.
  if (ctrlDataSize < ini_->minLength || ctrlDataSize > ini_->maxLength) return false;
  return !filter_ || validateInput(UIText(), *filter_);
}

bool PPDTextEditControlEMF::SetValueToPreference() {
  // A hidden field reports success without storing anything.
  if (ControlPtr != nullptr && ControlPtr->IsHidden()) return true;
  return TextEditCtrlEMF::SetValueToPreference();
}

api::ControlView PPDTextEditControlEMF::View() const {
  api::ControlView v = TextEditCtrlEMF::View();
  v.ppdKey = kPPDMainKey;
  return v;
}

void PPDTextEditControlExtEMF::CreateControl(const char* keyword, const TextEditIniData* ini,
                                             const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                             PreferenceScope user, const TextEditFilterData* filter,
                                             double totalLength, double titleLength, BaseControlEMF* titleCtrl,
                                             int row, int group, api::Widget* parentGroup,
                                             const PPDCtrlPositionData* position, int ctrlTag) {
  // The keyword is cut to its first 254 bytes and kept here, because the base CreateControl
  // receives its c_str.
  ppdKeyCStr = std::string(keyword != nullptr ? keyword : "").substr(0, 254);
  ownWidget_ = std::make_unique<HeadlessWidget>(api::WidgetKind::Text, ctrlTag);
  PPDTextEditControlEMF::CreateControl(ownWidget_.get(), ppdKeyCStr.c_str(), ini, constrain, access, user, filter);
  SetGroup(group);
  indexInPanel = row;
  parentGroupBox = parentGroup;
  ppdCtrlPositionDataPtr = position;
  titleTextPtr = titleCtrl;
  // The field starts after the title. With left 20, titleLength 80 and totalLength 300, x is 100
  // and the width is 220. y stays 0 until InitializeCtrl runs.
  TextFieldCtrlBounds = {position != nullptr ? position->left + titleLength : titleLength, 0,
                         totalLength - titleLength, kExtRowHeight};
}

double PPDTextEditControlExtEMF::GetControlPosition() const {
  return ppdCtrlPositionDataPtr != nullptr ? ExtRowY(*ppdCtrlPositionDataPtr, indexInPanel) : 0;
}

bool PPDTextEditControlExtEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  // Unlike the check box, a missing option does not drop this widget.
  TextFieldCtrlBounds.y = GetControlPosition();
  return PPDTextEditControlEMF::InitializeCtrl(bundle, ppd);
}

void PPDTextEditControlExtEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  // Rebuilds without the check box's initialised guard, so it also rebuilds before InitializeCtrl
  // has had a PPD.
  Rebuild(ppd, OwnerMap(ctrlParentPanelPtr));
  if (ControlPtr == nullptr) return;
  for (const UIChoiceRecord& r : ctrlPPDInfoArrayRef) ControlPtr->SetEnabled(r[3] != kConflictTrue);
}

void PPDTextEditControlExtEMF::ResetStatus() {
  ctrlConstrainCount = 0;
  ctrlHideCount = 0;
  // Both counters are cleared and the widget is enabled, whatever the conflict records hold.
  if (ControlPtr != nullptr) ControlPtr->SetEnabled(true);
}

void PPDOptionTitleCtrlEMF::CreateControl(api::Widget* widget, const char* keyword) {
  StaticTextEditControlEMF::CreateControl(widget, nullptr, nullptr, nullptr, PreferenceScope::CurrentUser, nullptr,
                                          nullptr);
  keyword_ = keyword != nullptr ? keyword : "";
}

bool PPDOptionTitleCtrlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  StaticTextEditControlEMF::InitializeCtrl(bundle, ppd);
  // Example: the title "Paper Size" shows as "Paper Size:". With no title, the text stays as the
  // base initialisation left it.
  if (const std::optional<std::string> title = GetUITitleFromPPD(ppd, keyword_.c_str())) {
    const std::string text = *title + ":";
    SetExternalValueToUI(text.c_str(), text.size());
  }
  return true;
}

api::ControlView PPDOptionTitleCtrlEMF::View() const {
  api::ControlView v = StaticTextEditControlEMF::View();
  v.titleFor = keyword_;
  return v;
}

void PPDStaticTextCtrlExtEMF::CreateControl(api::Widget* templateLabel, const char* keyword,
                                            const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                            PreferenceScope user, double labelLength, int row, int group,
                                            api::Widget* parentGroup, const PPDCtrlPositionData* position) {
  ppdKeyCStr = std::string(keyword != nullptr ? keyword : "").substr(0, 254);
  textCtrlPtr = std::make_unique<HeadlessWidget>(api::WidgetKind::Static, 0);
  // The text color and hidden state are copied once, at creation.
  if (templateLabel != nullptr) {  // the template's appearance
    textCtrlPtr->SetTextColor(templateLabel->GetTextColor());
    textCtrlPtr->SetHidden(templateLabel->IsHidden());
  }
  StaticTextEditControlEMF::CreateControl(textCtrlPtr.get(), nullptr, constrain, access, user, nullptr, nullptr);
  SetGroup(group);
  indexInPanel = row;
  parentGroupBox = parentGroup;
  ppdCtrlPositionDataPtr = position;
  // The label spans labelLength from the row's left edge; y is set in InitializeCtrl.
  TitleCtrlBounds = {position != nullptr ? static_cast<double>(position->left) : 0.0, 0, labelLength, kExtRowHeight};
}

double PPDStaticTextCtrlExtEMF::GetControlPosition() const {
  return ppdCtrlPositionDataPtr != nullptr ? ExtRowY(*ppdCtrlPositionDataPtr, indexInPanel) : 0;
}

bool PPDStaticTextCtrlExtEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  StaticTextEditControlEMF::InitializeCtrl(bundle, ppd);
  TitleCtrlBounds.y = GetControlPosition();
  if (ControlPtr != nullptr) {
    // A missing option or an empty translation leaves the label's text unchanged.
    if (auto title = PPDBinding::OptionTitle(ppdFindOption(ppd, ppdKeyCStr.c_str()))) ControlPtr->SetStringValue(*title);
  }
  return true;
}

api::ControlView PPDStaticTextCtrlExtEMF::View() const {
  api::ControlView v = StaticTextEditControlEMF::View();
  v.titleFor = ppdKeyCStr;
  return v;
}

}  // namespace kq::pde
