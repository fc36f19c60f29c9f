#include "pde/framework/ppdcontrols/ppd_fields.h"

#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/util/text_utils.h"

namespace kq::pde {
namespace {

ppd_file_t* OwnerPPD(ControlOwner* owner) { return owner != nullptr ? owner->GetCurrentPPD() : nullptr; }

}  // namespace

void PPDTextEditControlEMF::CreateControl(api::Widget* widget, const char* keyword, const TextEditIniData* ini,
                                          const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                          PreferenceScope user, const TextEditFilterData* filter) {
  TextEditCtrlEMF::CreateControl(widget, ini, constrain, access, user, filter);
  kPPDMainKey = keyword != nullptr ? keyword : "";
}

bool PPDTextEditControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  TextEditCtrlEMF::InitializeCtrl(bundle, ppd);
  XPPDMap* map = ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->Getxppd() : nullptr;
  if (ppd == nullptr || map == nullptr) return true;
  Rebuild(ppd, map);
  m_ptPPDOptions = ppdFindOption(ppd, kPPDMainKey.c_str());
  if (auto choices = ArrayFromPPDOption(m_ptPPDOptions)) m_paPPDChoices = std::move(*choices);
  if (const auto def = GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str())) SetDefaultText(*def);
  return true;
}

bool PPDTextEditControlEMF::PPDMarkOptionByIndex(ppd_file_t* ppd, std::string_view text) {
  if (ppd == nullptr) return true;
  // A text that names one of the option's own choices (its default, for
  // instance) marks that choice rather than a custom value of that name.
  const std::string name(text);
  if (m_ptPPDOptions != nullptr && std::string_view(name) != "Custom" && ppdFindChoice(m_ptPPDOptions, name.c_str()) != nullptr)
    return Mark(ctrlParentPanelPtr, name);
  return Mark(ctrlParentPanelPtr, std::string("Custom.").append(name));
}

bool PPDTextEditControlEMF::RestorePPD(ppd_file_t* ppd) {
  const std::string text = Text();
  if (text.empty()) return true;
  return PPDMarkOptionByIndex(ppd, text);
}

void PPDTextEditControlEMF::SetValueFromUIToControl() {
  TextEditCtrlEMF::SetValueFromUIToControl();
  RestorePPD(OwnerPPD(ctrlParentPanelPtr));
}

bool PPDTextEditControlEMF::ToValidate() const {
  return ControlPtr != nullptr && !ControlPtr->IsHidden() && ControlPtr->IsEnabled();
}

bool PPDTextEditControlEMF::InvalidateData() {
  if (!ini_ || !ToValidate()) return true;
  if (ctrlDataSize == 0) return false;
  if (ctrlDataSize < ini_->minLength || ctrlDataSize > ini_->maxLength) return false;
  return !filter_ || validateInput(UIText(), *filter_);
}

bool PPDTextEditControlEMF::SetValueToPreference() {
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
  ppdKeyCStr = std::string(keyword != nullptr ? keyword : "").substr(0, 254);
  ownWidget_ = std::make_unique<HeadlessWidget>(api::WidgetKind::Text, ctrlTag);
  PPDTextEditControlEMF::CreateControl(ownWidget_.get(), ppdKeyCStr.c_str(), ini, constrain, access, user, filter);
  SetGroup(group);
  indexInPanel = row;
  parentGroupBox = parentGroup;
  ppdCtrlPositionDataPtr = position;
  titleTextPtr = titleCtrl;
  TextFieldCtrlBounds = {position != nullptr ? position->left + titleLength : titleLength, 0,
                         totalLength - titleLength, kExtRowHeight};
}

double PPDTextEditControlExtEMF::GetControlPosition() const {
  return ppdCtrlPositionDataPtr != nullptr ? ExtRowY(*ppdCtrlPositionDataPtr, indexInPanel) : 0;
}

bool PPDTextEditControlExtEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  TextFieldCtrlBounds.y = GetControlPosition();
  return PPDTextEditControlEMF::InitializeCtrl(bundle, ppd);
}

void PPDTextEditControlExtEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  Rebuild(ppd, ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->Getxppd() : nullptr);
  if (ControlPtr == nullptr) return;
  for (const UIChoiceRecord& r : ctrlPPDInfoArrayRef) ControlPtr->SetEnabled(r[3] != kConflictTrue);
}

void PPDTextEditControlExtEMF::ResetStatus() {
  ctrlConstrainCount = 0;
  ctrlHideCount = 0;
  if (ControlPtr != nullptr) ControlPtr->SetEnabled(true);
}

void PPDStaticTextCtrlExtEMF::CreateControl(api::Widget* templateLabel, const char* keyword,
                                            const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                            PreferenceScope user, double labelLength, int row, int group,
                                            api::Widget* parentGroup, const PPDCtrlPositionData* position) {
  ppdKeyCStr = std::string(keyword != nullptr ? keyword : "").substr(0, 254);
  textCtrlPtr = std::make_unique<HeadlessWidget>(api::WidgetKind::Static, 0);
  if (templateLabel != nullptr) {  // the template's appearance
    textCtrlPtr->SetTextColor(templateLabel->GetTextColor());
    textCtrlPtr->SetHidden(templateLabel->IsHidden());
  }
  StaticTextEditControlEMF::CreateControl(textCtrlPtr.get(), nullptr, constrain, access, user, nullptr, nullptr);
  SetGroup(group);
  indexInPanel = row;
  parentGroupBox = parentGroup;
  ppdCtrlPositionDataPtr = position;
  TitleCtrlBounds = {position != nullptr ? static_cast<double>(position->left) : 0.0, 0, labelLength, kExtRowHeight};
}

double PPDStaticTextCtrlExtEMF::GetControlPosition() const {
  return ppdCtrlPositionDataPtr != nullptr ? ExtRowY(*ppdCtrlPositionDataPtr, indexInPanel) : 0;
}

bool PPDStaticTextCtrlExtEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  StaticTextEditControlEMF::InitializeCtrl(bundle, ppd);
  TitleCtrlBounds.y = GetControlPosition();
  if (ControlPtr != nullptr) {
    if (auto title = PPDBinding::OptionTitle(ppdFindOption(ppd, ppdKeyCStr.c_str()))) ControlPtr->SetStringValue(*title);
  }
  return true;
}

api::ControlView PPDStaticTextCtrlExtEMF::View() const {
  api::ControlView v = StaticTextEditControlEMF::View();
  v.titleFor = ppdKeyCStr;
  return v;
}

void PPDLittleArrayControlEMF::PPDLittleArrayControl(api::Widget* widget, const LittleArrayIniData* ini,
                                                     const char* keyword, const ControlConstrainInfo* constrain,
                                                     const ControlAccessInfo* access, PreferenceScope user) {
  LittleArrayControl(widget, ini, constrain, access, user, nullptr);
  kPPDMainKey = keyword != nullptr ? keyword : "";
}

bool PPDLittleArrayControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  LittleArrayEMF::InitializeCtrl(bundle, ppd);
  if (ppd == nullptr) return true;
  Rebuild(ppd, ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->Getxppd() : nullptr);
  m_ptPPDOptions = ppdFindOption(ppd, kPPDMainKey.c_str());
  if (auto choices = ArrayFromPPDOption(m_ptPPDOptions)) m_paPPDChoices = std::move(*choices);
  if (const auto def = GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str())) {
    if (!ini_) ini_ = LittleArrayIniData{};
    ini_->defaultValue = IntegerReading(*def);
  }
  titleTextRef = OptionTitle(m_ptPPDOptions);
  return true;
}

bool PPDLittleArrayControlEMF::GetValueToPreset() {
  if (!HasBlocks()) return false;
  ppd_file_t* ppd = OwnerPPD(ctrlParentPanelPtr);
  const int position = GetIndexOfMarkedOptionWithKey(m_ptPPDOptions, ppd, kPPDMainKey.c_str());
  if (position < 0 || static_cast<size_t>(position) >= ctrlPPDInfoArrayRef.size()) return false;
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, kPPDMainKey.c_str());
  const int32_t v = marked != nullptr ? IntegerReading(marked->choice) : 0;
  SetDataValue(v);
  lastValue_ = v;
  return true;
}

int PPDLittleArrayControlEMF::Open() {
  GetValueToPreset();
  SetControlValueToUI();
  return 0;
}

void PPDLittleArrayControlEMF::RequestControlAction() {
  if (ControlPtr == nullptr) return;
  if (ControlPtr->IntValue() == lastValue_) {
    if (Alerts* alerts = Services().alerts) alerts->Beep();
    return;
  }
  UIEventHandler();
  lastValue_ = ControlPtr->IntValue();
  GetValueFromUI();
}

void PPDLittleArrayControlEMF::GetSummaryText(api::SummaryInfo& summary) {
  if (!ToGetSummaryText() || !HasBlocks()) return;
  for (PDEChoiceEMF& c : m_paPPDChoices) {
    if (IntegerReading(c.ppdTitle()) != DataValue()) continue;
    const std::string title = FitOrEmpty(SummaryTitle(), kPPDSummaryTextMax);
    summary.entries[title] = FitOrEmpty(c.userTitle(), kPPDSummaryTextMax);
    summary.order.push_back(title);
    return;
  }
}

api::ControlView PPDLittleArrayControlEMF::View() const {
  api::ControlView v = LittleArrayEMF::View();
  v.ppdKey = kPPDMainKey;
  return v;
}

void PPDSliderBarControlEMF::CreateControl(api::Widget* widget, const char* keyword, const SliderBarIniData* ini,
                                           const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                           PreferenceScope user) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  if (ini != nullptr) ini_ = *ini;
  kPPDMainKey = keyword != nullptr ? keyword : "";
}

bool PPDSliderBarControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  AllocateBlocks(sizeof(int32_t));
  ctrlDataSize = sizeof(int32_t);
  XPPDMap* map = ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->Getxppd() : nullptr;
  if (ppd == nullptr || map == nullptr) return true;
  if (ini_ && ControlPtr != nullptr) {
    ControlPtr->SetMinValue(ini_->minimum);
    ControlPtr->SetMaxValue(ini_->maximum);
  }
  Rebuild(ppd, map);
  m_ptPPDOptions = ppdFindOption(ppd, kPPDMainKey.c_str());
  if (auto choices = ArrayFromPPDOption(m_ptPPDOptions)) m_paPPDChoices = std::move(*choices);
  return true;
}

const unsigned char* PPDSliderBarControlEMF::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  SetUiValue(ControlPtr->IntValue());
  return UiBlock();
}

bool PPDSliderBarControlEMF::GetValueToPreset() {
  if (!HasBlocks()) return false;
  ppd_file_t* ppd = OwnerPPD(ctrlParentPanelPtr);
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, kPPDMainKey.c_str());
  if (marked == nullptr) return false;
  SetDataValue(IntegerReading(marked->choice));
  return true;
}

bool PPDSliderBarControlEMF::SetControlValueToUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return false;
  ControlPtr->SetIntValue(DataValue());
  return true;
}

void PPDSliderBarControlEMF::SetUIValueToIniData() {
  if (HasBlocks() && ini_) SetUiValue(ini_->initValue);
}

void PPDSliderBarControlEMF::SetControlValueToDefault() {
  if (HasBlocks() && ini_) SetDataValue(ini_->defaultValue);
}

void PPDSliderBarControlEMF::SetDefaultValueToUI() {
  if (ini_ && ControlPtr != nullptr) ControlPtr->SetIntValue(ini_->defaultValue);
}

int PPDSliderBarControlEMF::Open() {
  GetValueToPreset();
  SetControlValueToUI();
  return 0;
}

bool PPDSliderBarControlEMF::UIEventHandler() {
  if (ControlPtr == nullptr) return true;
  const int32_t value = ControlPtr->IntValue();
  for (PDEChoiceEMF& c : m_paPPDChoices) {
    if (IntegerReading(c.ppdTitle()) != value) continue;
    if (!Mark(ctrlParentPanelPtr, c.ppdTitle())) {
      ControlPtr->SetIntValue(UiValue());
      return true;
    }
    if (ctrlParentPanelPtr != nullptr) ctrlParentPanelPtr->UpdateConflictsPanelControlFromPPD(OwnerPPD(ctrlParentPanelPtr));
    break;
  }
  return BaseControlEMF::UIEventHandler();
}

api::ControlView PPDSliderBarControlEMF::View() const {
  api::ControlView v = BaseControlEMF::View();
  v.ppdKey = kPPDMainKey;
  return v;
}

}  // namespace kq::pde
