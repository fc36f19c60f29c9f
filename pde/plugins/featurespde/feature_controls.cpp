/*
 * Applies the settings other panels left in the job to the features panel's PPD controls. JobState
 * decides for each keyword whether it is disabled, shown at its PPD default, or kept at its
 * default on commit. Restriction::Apply turns a control and its title off or on. The list and
 * check box controls call it after each conflict refresh, reset restored options to their defaults
 * on preset load and on commit, and re-mark the PPD through RestorePPD. SetJobState must be called
 * before the refreshes; with no state, nothing is disabled or restored.
 */
#include "feature_controls.h"

#include "keyword_lists.h"
#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/ppd/xppd.h"

namespace kq::pde::featurespde {
namespace {

// Options whose choices the special pages may use, with the lists they use.
struct MediaOption {
  const char* keyword;
  // Pointer to member, so each entry pairs a PPD keyword with the JobState list holding its
  // special-page choices.
  const std::vector<std::string> JobState::*names;
};
constexpr MediaOption kMediaOptions[] = {{"PageSize", &JobState::pageSizes},
                                         {"MediaType", &JobState::mediaTypes},
                                         {"QZMediaColor", &JobState::mediaColors}};

// Disables the items of `control` whose choice a special-pages medium
// constrains, or the interposer rules out.
void RestrictItems(PPDPopupControlEMF& control, const JobState* state, ControlOwner* owner) {
  api::Widget* w = control.GetControlPtr();
  ppd_file_t* ppd = OwnerPPD(owner);
  if (state == nullptr || w == nullptr || ppd == nullptr) return;
  // The keyword is used in the form FixPPDKeywordAccordingToType returns for this PPD, both for
  // the constraint lookups and for the interposer list.
  const std::string keyword = FixPPDKeywordAccordingToType(ppd, control.Keyword().c_str());
  for (int row = 0; row < w->ItemCount(); ++row) {
    // Rows that are already disabled stay disabled; this loop only turns rows off, never back on.
    if (!w->IsItemEnabled(row)) continue;
    const std::string choice = w->ItemRepresentedObject(row);
    bool off = false;
    for (const MediaOption& m : kMediaOptions) {
      for (const std::string& name : state->*m.names) {
        // Once `off` is true, the `||` skips every further constraint lookup for that row.
        off = off || IsKeyConstrainedByChoice(ppd, OwnerMap(owner), XPPDKey(keyword, choice), m.keyword, name.c_str());
      }
    }
    if (!off && state->interposer) {
      for (const KeywordChoice& k : kInterposerExclusions) off = off || (keyword == k.keyword && choice == k.choice);
    }
    if (off) w->SetItemEnabled(row, false);
  }
}

}  // namespace

bool JobState::Disables(std::string_view keyword) const {
  // Mailbox disables both of its lists; special pages and watermark disable only their restore
  // lists, so those options are both disabled and reset to their defaults.
  return (mailbox && (Contains(kMailboxDisable, keyword) || Contains(kMailboxRestore, keyword))) ||
         (specialPages && Contains(kSpecialPagesRestore, keyword)) || (watermark && Contains(kWatermarkRestore, keyword));
}

bool JobState::Restores(std::string_view keyword) const {
  return KeepsDefault(keyword) || (specialPages && Contains(kSpecialPagesRestore, keyword)) ||
         (watermark && Contains(kWatermarkRestore, keyword));
}

bool JobState::KeepsDefault(std::string_view keyword) const {
  return mailbox && Contains(kMailboxRestore, keyword);
}

void Restriction::Apply(BaseControlEMF& self, std::string_view keyword) {
  const bool on = state_ != nullptr && state_->Disables(keyword);
  // Repeated refreshes with the same outcome do nothing, so Disable and Enable calls always
  // alternate.
  if (on == applied_) return;
  applied_ = on;
  ControlOwner* owner = self.GetParentPanel();
  // A titleTag_ of -1, the default, means the control has no title to follow it.
  BaseControlEMF* title = owner != nullptr && titleTag_ >= 0 ? owner->GetPanelControl(titleTag_) : nullptr;
  for (BaseControlEMF* c : {&self, title}) {
    if (c == nullptr) continue;
    on ? c->Disable() : c->Enable();
  }
}

void PFListEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  PPDPopupControlEMF::UpdateConflictsPanelControlFromPPD(ppd);
  // Runs after the base refresh so that it works on the item states the base left and adds to
  // them, then the whole control is restricted.
  RestrictItems(*this, state_, ctrlParentPanelPtr);
  Apply(*this, Keyword());
}

bool PFListEMF::GetValueToPreset() {
  const bool loaded = PPDPopupControlEMF::GetValueToPreset();
  // The preset's value is loaded first and then overwritten for restored options; the load result
  // is returned either way.
  if (Restores(Keyword()) && HasBlocks()) {
    SetControlValueToDefault();
    RestorePPD(OwnerPPD(ctrlParentPanelPtr));
  }
  return loaded;
}

void PFListEMF::SetValueFromUIToControl() {
  // In the mailbox restore case the base commit is skipped, so the user's choice is never stored.
  if (KeepsDefault(Keyword())) {
    if (HasBlocks() && ini_) SetDataValue(ini_->defaultValue);
    RestorePPD(OwnerPPD(ctrlParentPanelPtr));
    return;
  }
  PPDPopupControlEMF::SetValueFromUIToControl();
  if (Restores(Keyword()) && HasBlocks() && ini_) {
    SetDataValue(ini_->defaultValue);
    RestorePPD(OwnerPPD(ctrlParentPanelPtr));
  }
}

// The choice is marked again only when it changed since the last mark:
// marking every option of a large PPD at each print would cost the host a
// conflict pass per option.
bool PFListEMF::SetValueToTicket(PrintSettings* settings, bool lock) {
  if (valueDidChange) {
    // On failure valueDidChange stays set, so the next call tries the mark again.
    if (!RestorePPD(OwnerPPD(ctrlParentPanelPtr))) return false;
    valueDidChange = false;
  }
  // Without a ticket key the control writes nothing and reports success.
  if (AccessInfo() == nullptr || AccessInfo()->ticketKey == nullptr) return true;
  return BaseSetValueToTicket(settings, lock);
}

void PFListEMF::GetSummaryText(api::SummaryInfo& summary) {
  // Restored options are always summarised, even when the control would otherwise leave itself
  // out.
  if (ToGetSummaryText() || Restores(Keyword())) AddSummaryLine(summary);
}

bool PFListEMF::UIEventHandler() {
  const int before = UiValue();
  const bool handled = PPDPopupControlEMF::UIEventHandler();
  const int now = WidgetValue();
  // Compares the value held before the base handler with the widget's value after it, so onChoose
  // runs only for a real change and only when it is set.
  if (now != before && onChoose) onChoose(before, now);
  return handled;
}

void PFCoverTypeListEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  PFListEMF::UpdateConflictsPanelControlFromPPD(ppd);
  ControlOwner* owner = ctrlParentPanelPtr;
  bool msi = false;
  // The control is enabled when any of the lists with tags 103, 104 and 105 shows "MSI".
  for (int tag : {103, 104, 105}) {
    auto* list = owner != nullptr ? dynamic_cast<PPDPopupControlEMF*>(owner->GetPanelControl(tag)) : nullptr;
    msi = msi || (list != nullptr && list->ShownChoice() == "MSI");
  }
  // The state already matches (enabled with MSI, disabled without), so there is nothing to do.
  if (msi == !off_) return;
  off_ = !msi;
  BaseControlEMF* title = owner != nullptr && titleTag_ >= 0 ? owner->GetPanelControl(titleTag_) : nullptr;
  for (BaseControlEMF* c : {static_cast<BaseControlEMF*>(this), title}) {
    if (c != nullptr) off_ ? c->Disable() : c->Enable();
  }
  if (off_ && ControlPtr != nullptr && ini_) {
    // Rows are 0-based while defaultValue counts from 1: a default of 1 selects row 0.
    ControlPtr->SelectRow(ini_->defaultValue - 1);
    GetValueFromUI();
    // Commits through the popup base directly, which bypasses PFListEMF's restore handling, and
    // then re-marks the PPD with the reset choice.
    PPDPopupControlEMF::SetValueFromUIToControl();
    RestorePPD(ppd);
  }
}

void PFCheckBoxEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  PPDCheckBoxEMF::UpdateConflictsPanelControlFromPPD(ppd);
  Apply(*this, Keyword());
}

bool PFCheckBoxEMF::GetValueToPreset() {
  const bool loaded = PPDCheckBoxEMF::GetValueToPreset();
  if (Restores(Keyword()) && HasBlocks()) {
    SetDataValue(defaultValue_);
    RestorePPD(OwnerPPD(ctrlParentPanelPtr));
  }
  return loaded;
}

void PFCheckBoxEMF::SetValueFromUIToControl() {
  // KeepsDefault implies Restores, so in the mailbox case only the reset to defaultValue_ happens.
  if (!KeepsDefault(Keyword())) PPDCheckBoxEMF::SetValueFromUIToControl();
  if (Restores(Keyword()) && HasBlocks()) {
    SetDataValue(defaultValue_);
    RestorePPD(OwnerPPD(ctrlParentPanelPtr));
  }
}

bool PFCheckBoxEMF::SetValueToTicket(PrintSettings* settings, bool lock) {
  if (valueDidChange) {
    if (!RestorePPD(OwnerPPD(ctrlParentPanelPtr))) return false;
    valueDidChange = false;
  }
  if (AccessInfo() == nullptr || AccessInfo()->ticketKey == nullptr) return true;
  return BaseSetValueToTicket(settings, lock);
}

bool PFNonPPDCheckBoxEMF::SetValueToTicket(PrintSettings* settings, bool lock) {
  // A constrained check box is forced to 0 before it writes its setting.
  if (ctrlConstrainCount > 0 && HasBlocks()) SetDataValue(0);
  return CheckBoxEMF::SetValueToTicket(settings, lock);
}

void PFNonPPDCheckBoxEMF::GetSummaryText(api::SummaryInfo& summary) {
  if (!ToGetSummaryText() || !ini_ || ini_->titleKey == nullptr) return;
  // Title and value each fall back to their untranslated key when no translation exists.
  const std::string title = Translate(ini_->titleKey).value_or(ini_->titleKey);
  AddSummaryEntry(summary, title, Translate(Value() == 1 ? "On" : "Off").value_or(Value() == 1 ? "On" : "Off"));
}

}  // namespace kq::pde::featurespde
