// The widget kinds of show records and `set` steps, one row per kind: its
// name, how a user gives it a value, and how its state is read. A new
// kind is one row.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "pde/api/window.h"

namespace kq::pde::host {

// Records an event of the step being played.
using EventSink = std::function<void(nlohmann::json event)>;

struct WidgetKindRow {
  api::WidgetKind kind;
  const char* name;
  // Plays the user giving `value` to `widget` and runs its action; "" when
  // done, else why the step is a script error. Null for a kind that takes
  // no value.
  std::string (*set)(api::Widget& widget, const nlohmann::json& value, const EventSink& event);
  // Adds "value" and the kind's own fields to the show record of `control`.
  void (*read)(const api::ControlView& control, nlohmann::json& record);
};

// The row of `kind`.
const WidgetKindRow& KindRow(api::WidgetKind kind);

// Plays the user choosing the item tagged `tag` in list `widget`, at any
// depth of its sub-menus, and runs the list's action; "" when done, else
// why the step is a script error.
std::string ChooseItemByTag(api::Widget& widget, int tag);

// "" when a user can operate `widget` now; else why not (disabled, hidden,
// or on a page of a paged group box that is not shown).
std::string WhyNotOperable(const api::Widget& widget);

}  // namespace kq::pde::host
