/*
 * Implements the RGB correction list, which drops the "None" choice, and the hidden product type
 * list. RgbCorrectionList::InitializeCtrl runs the base initialisation, then DropNone, then
 * FillItems, then picks a default, so the records, choices and widget rows share one indexing. A
 * conflict update rebuilds the records, removes "None" again and re-enables rows by the same
 * index. The product type list takes its selection only through SetProductType; loading a preset
 * stores whatever the widget shows.
 */
#include "image_lists.h"

#include <algorithm>

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde::imagepde {

void RgbCorrectionList::DropNone() {
  nonePosition_ = -1;
  for (size_t i = 0; i < m_paPPDChoices.size(); ++i) {
    // Only the first "None" sets the position.
    if (m_paPPDChoices[i].ppdTitle() == kNoneChoice) {
      nonePosition_ = static_cast<int>(i);
      break;
    }
  }
  // "None" is removed from both the choices and the records, so that index i means the same choice
  // in each and in the widget row i that FillItems adds.
  std::erase_if(m_paPPDChoices, [](PDEChoiceEMF& c) { return c.ppdTitle() == kNoneChoice; });
  std::erase_if(ctrlPPDInfoArrayRef, [](const UIChoiceRecord& r) { return r[1] == kNoneChoice; });
}

void RgbCorrectionList::FillItems() {
  if (ControlPtr == nullptr) return;
  ControlPtr->RemoveAllItems();
  int row = 0;
  for (const UIChoiceRecord& r : ctrlPPDInfoArrayRef) {
    // Each record supplies the shown title (r[2]), the choice name tied to the row (r[1]) and the
    // conflict flag (r[3]). A title longer than kListItemTitleMax is shown empty but still takes
    // its row, which keeps rows aligned.
    ControlPtr->AddItem(r[2].size() > kListItemTitleMax ? std::string() : r[2]);
    ControlPtr->SetItemRepresentedObject(row, r[1]);
    ControlPtr->SetItemEnabled(row++, r[3] != kConflictTrue);
  }
  // The first row is selected here. InitializeCtrl then sets the stored default.
  ControlPtr->SelectRow(0);
}

bool RgbCorrectionList::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  if (!PPDPopupControlEMF::InitializeCtrl(bundle, ppd)) return false;
  DropNone();
  FillItems();
  // With a "Perceptual" choice the default is the item at the position
  // "None" has among the PPD choices; otherwise the PPD default, when shown.
  const bool perceptual = GetSFStringArrayIndex("Perceptual") >= 0;
  // The default is 1-based. For PPD choices "None", "Perceptual", "Vivid", the position is 0 and
  // the default becomes 1, the first shown item "Perceptual". If "None" was the last of three, its
  // position 2 is not below the two remaining records, and the PPD default is used instead.
  if (perceptual && nonePosition_ >= 0 && static_cast<size_t>(nonePosition_) < ctrlPPDInfoArrayRef.size()) {
    ini_->defaultValue = nonePosition_ + 1;
  } else if (const auto def = GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str())) {
    const int position = GetSFStringArrayIndex(*def);
    // A PPD default that is not found falls back to item 1.
    ini_->defaultValue = position >= 0 ? position + 1 : 1;
  }
  return true;
}

void RgbCorrectionList::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  if (!initialised_) return;
  Rebuild(ppd, OwnerMap(GetParentPanel()));
  std::erase_if(ctrlPPDInfoArrayRef, [](const UIChoiceRecord& r) { return r[1] == kNoneChoice; });
  if (ControlPtr == nullptr) return;
  // Rows are enabled by record index, which stays aligned with the widget because "None" has just
  // been removed again.
  for (size_t i = 0; i < ctrlPPDInfoArrayRef.size(); ++i)
    ControlPtr->SetItemEnabled(static_cast<int>(i), ctrlPPDInfoArrayRef[i][3] != kConflictTrue);
}

bool RgbCorrectionList::GetValueToPreset() {
  if (!HasBlocks()) return false;
  ppd_file_t* ppd = OwnerPPD(GetParentPanel());
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, kPPDMainKey.c_str());
  // Without a marked choice, the PPD default is used. Without either, the name is empty.
  std::string name = marked != nullptr ? marked->choice : GetUIDefaultFromPPD(ppd, kPPDMainKey.c_str()).value_or("");
  const int position = GetSFStringArrayIndex(name);
  // A name not found uses the 1-based default, converted to an index.
  ConvertFromPresetIndex(position >= 0 ? position : ini_->defaultValue - 1);
  return true;
}

void PluginTypeListCtrlEMF::SetProductType(int type) {
  // Types outside 1 to ItemCount are ignored. With five items, type 6 changes nothing.
  if (ControlPtr == nullptr || type < 1 || type > ControlPtr->ItemCount()) return;
  ControlPtr->SelectRow(type - 1);
  // The selection is read back from the UI and then stored in the control, so the stored value
  // follows the new row.
  GetValueFromUI();
  SetValueFromUIToControl();
}

bool PluginTypeListCtrlEMF::GetValueToPreset() {
  if (!HasBlocks()) return false;
  // The shown type is written as the data value, so a preset never changes it.
  SetDataValue(WidgetValue());
  return true;
}

}  // namespace kq::pde::imagepde
