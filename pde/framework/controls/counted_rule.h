// A rule that disables or hides a set of controls as one: applied once and
// released once, so each control's counter moves by exactly one however
// often the rule is asked.
#pragma once
#include "pde/framework/controls/control_owner.h"
#include "pde/framework/controls/records.h"

namespace kq::pde {

enum class RuleEffect { Disable, Hide };

class CountedRule {
 public:
  // Controls `ids` of `owner` (found through GetPanelControl, so controls
  // of its sub-windows too); the lists are static tables.
  CountedRule(ControlOwner& owner, RuleEffect effect, ControlIdList ids) : owner_(owner), effect_(effect), ids_(ids) {}

  // Disables or hides every listed control, unless the rule holds already.
  void Apply();
  // Withdraws what Apply did, unless the rule does not hold.
  void Release();
  // Apply when `on`, Release otherwise.
  void Set(bool on) { on ? Apply() : Release(); }
  bool Applied() const { return applied_; }
  // The controls' counters were cleared (ResetStatus): the rule holds no
  // longer and is applied afresh by the next Apply.
  void Forget() { applied_ = false; }

 private:
  ControlOwner& owner_;
  RuleEffect effect_;
  ControlIdList ids_;
  bool applied_ = false;
};

}  // namespace kq::pde
