/*
 * Applies or withdraws the rule's effect on each listed control found through the owner, skipping
 * ids without a control; applied_ makes repeated calls do nothing.
 */
#include "pde/framework/controls/counted_rule.h"

#include "pde/framework/controls/base_control.h"

namespace kq::pde {

void CountedRule::Apply() {
  if (applied_) return;
  applied_ = true;
  for (int32_t id : ids_) {
    if (BaseControlEMF* c = owner_.GetPanelControl(id)) effect_ == RuleEffect::Hide ? c->Hide() : c->Disable();
  }
}

void CountedRule::Release() {
  if (!applied_) return;
  applied_ = false;
  for (int32_t id : ids_) {
    if (BaseControlEMF* c = owner_.GetPanelControl(id)) effect_ == RuleEffect::Hide ? c->Show() : c->Enable();
  }
}

}  // namespace kq::pde
