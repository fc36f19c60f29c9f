// What a host sees of a panel's or sub-window's window: its controls with
// the facts a user (or a script playing one) needs to find and read them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pde/api/drawing.h"
#include "pde/api/widget.h"

namespace kq::pde::api {

// One control as the host sees it. `widget` may be null for a control
// without a widget; the texts are empty where they do not apply.
struct ControlView {
  Widget* widget = nullptr;
  std::string ppdKey;    // PPD keyword of a PPD-bound control that takes the option's value
  std::string titleFor;  // PPD keyword a label titles
  std::string titleKey;  // string-table key of the control's title
  std::string role;      // "OK", "Cancel", "Restore", "Help" for buttons with a role
  int maxWidth = -1;     // display-width limit of a text field
  const Drawing* drawing = nullptr;  // what a view widget draws
};

class WindowView {
 public:
  virtual ~WindowView() = default;
  // The string-table key of the title the window shows, when it has one.
  virtual std::optional<std::string> WindowTitleKey() const = 0;
  // That title as shown, translated from the plug-in's string table.
  virtual std::optional<std::string> WindowTitle() const = 0;
  // The window's controls, in the order they were added.
  virtual std::vector<ControlView> Controls() const = 0;
};

}  // namespace kq::pde::api
