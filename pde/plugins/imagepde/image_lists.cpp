#include "image_lists.h"

#include <algorithm>

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde::imagepde {

bool ImagePPDList::UIEventHandler() {
  const int before = UiValue();
  const bool handled = PPDPopupControlEMF::UIEventHandler();
  if (onUserChange && ControlPtr != nullptr && ControlPtr->SelectedRow() + 1 != before) onUserChange();
  return handled;
}

std::string ImagePPDList::ShownChoice() {
  if (ControlPtr == nullptr) return "";
  return ChoiceName(m_paPPDChoices, ControlPtr->SelectedRow()).value_or("");
}

bool ImagePPDList::SelectChoice(std::string_view choice) {
  const int position = GetSFStringArrayIndex(choice);
  if (position < 0 || ControlPtr == nullptr) return false;
  ControlPtr->SelectRow(position);
  SetPPD(GetParentPanel() != nullptr ? GetParentPanel()->GetCurrentPPD() : nullptr);
  GetValueFromUI();
  SetValueFromUIToControl();
  SimulationUIEventHandler();
  return true;
}

bool ImagePPDList::ReloadFromPPD() {
  const int before = ControlPtr != nullptr ? ControlPtr->SelectedRow() : -1;
  GetValueToPreset();
  SetControlValueToUI();
  return ControlPtr != nullptr && ControlPtr->SelectedRow() != before;
}

void ImagePPDList::AddSummaryLine(api::SummaryInfo& summary) {
  if (!HasBlocks() || !titleTextRef || summary.entries.contains(*titleTextRef)) return;
  const int position = DataValue() - 1;
  if (position < 0 || static_cast<size_t>(position) >= m_paPPDChoices.size()) return;
  summary.entries[*titleTextRef] = m_paPPDChoices[static_cast<size_t>(position)].userTitle();
  summary.order.push_back(*titleTextRef);
}

void RgbCorrectionList::DropNone() {
  nonePosition_ = -1;
  for (size_t i = 0; i < m_paPPDChoices.size(); ++i) {
    if (m_paPPDChoices[i].ppdTitle() == kNoneChoice) {
      nonePosition_ = static_cast<int>(i);
      break;
    }
  }
  std::erase_if(m_paPPDChoices, [](PDEChoiceEMF& c) { return c.ppdTitle() == kNoneChoice; });
  std::erase_if(ctrlPPDInfoArrayRef, [](const UIChoiceRecord& r) { return r[1] == kNoneChoice; });
}

void RgbCorrectionList::FillItems() {
  if (ControlPtr == nullptr) return;
  ControlPtr->RemoveAllItems();
  int row = 0;
  for (const UIChoiceRecord& r : ctrlPPDInfoArrayRef) {
    ControlPtr->AddItem(r[2].size() > kListItemTitleMax ? std::string() : r[2]);
    ControlPtr->SetItemRepresentedObject(row, r[1]);
    ControlPtr->SetItemEnabled(row++, r[3] != kConflictTrue);
  }
  ControlPtr->SelectRow(0);
}

bool RgbCorrectionList::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  if (!PPDPopupControlEMF::InitializeCtrl(bundle, ppd)) return false;
  DropNone();
  FillItems();
  // With a "Perceptual" choice the default is the item at the position
  // "None" has among the PPD choices; otherwise the PPD default, when shown.
  const bool perceptual = GetSFStringArrayIndex("Perceptual") >= 0;
  if (perceptual && nonePosition_ >= 0 && static_cast<size_t>(nonePosition_) < ctrlPPDInfoArrayRef.size()) {
    ini_->defaultValue = nonePosition_ + 1;
  } else if (const auto def = GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str())) {
    const int position = GetSFStringArrayIndex(*def);
    ini_->defaultValue = position >= 0 ? position + 1 : 1;
  }
  return true;
}

void RgbCorrectionList::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  if (!initialised_) return;
  Rebuild(ppd, GetParentPanel() != nullptr ? GetParentPanel()->Getxppd() : nullptr);
  std::erase_if(ctrlPPDInfoArrayRef, [](const UIChoiceRecord& r) { return r[1] == kNoneChoice; });
  if (ControlPtr == nullptr) return;
  for (size_t i = 0; i < ctrlPPDInfoArrayRef.size(); ++i)
    ControlPtr->SetItemEnabled(static_cast<int>(i), ctrlPPDInfoArrayRef[i][3] != kConflictTrue);
}

bool RgbCorrectionList::GetValueToPreset() {
  if (!HasBlocks()) return false;
  ppd_file_t* ppd = GetParentPanel() != nullptr ? GetParentPanel()->GetCurrentPPD() : nullptr;
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, kPPDMainKey.c_str());
  std::string name = marked != nullptr ? marked->choice : GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str()).value_or("");
  const int position = GetSFStringArrayIndex(name);
  ConvertFromPresetIndex(position >= 0 ? position : ini_->defaultValue - 1);
  return true;
}

void ProductTypeList::SetProductType(int type) {
  if (ControlPtr == nullptr || type < 1 || type > ControlPtr->ItemCount()) return;
  ControlPtr->SelectRow(type - 1);
  GetValueFromUI();
  SetValueFromUIToControl();
}

void ApplyCounted(ControlOwner& owner, ControlIdList ids, bool hide, bool on) {
  for (int32_t id : ids) {
    BaseControlEMF* c = owner.GetPanelControl(id);
    if (c == nullptr) continue;
    if (hide) on ? c->Hide() : c->Show();
    else on ? c->Disable() : c->Enable();
  }
}

bool ProductTypeList::GetValueToPreset() {
  if (!HasBlocks()) return false;
  SetDataValue(WidgetValue());
  return true;
}

}  // namespace kq::pde::imagepde
