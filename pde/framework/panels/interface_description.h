// Interface descriptions in our plain form: the windows of a plug-in and the
// widgets in them, one per line, read from the bundle's "Interface" folder.
//
//   # comment
//   window NAME [TITLE KEY TO THE END OF THE LINE]
//   KIND TAG
//
// KIND is one of list, checkbox, radio, stepper, slider, text, password (a
// masked text field), static, button, group, view, table, color, time; TAG
// is the widget's integer tag. Widgets belong to the window line above them.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pde/framework/controls/headless_widget.h"
#include "pde/platform/bundle.h"

namespace kq::pde {

// One window of a description: its name, title key and widgets.
class InterfaceWindow {
 public:
  std::string name;
  std::optional<std::string> titleKey;
  std::vector<std::unique_ptr<HeadlessWidget>> widgets;

  // The widget with `tag`, or null.
  HeadlessWidget* ViewWithTag(int tag) const;
};

// The top-level objects of one loaded description.
struct InterfaceDescription {
  std::vector<std::unique_ptr<InterfaceWindow>> windows;
  // The window named `name`, or null.
  InterfaceWindow* Window(std::string_view name) const;
};

// Parses a description text; nothing for a malformed line, an unknown kind
// or a tag used twice in one window, with "line N: reason" in `error` and
// N in `errorLine` (each when given).
std::optional<InterfaceDescription> ParseInterfaceDescription(std::string_view text, std::string* error = nullptr,
                                                              int* errorLine = nullptr);

// Loads "Interface/<name>.ui" from `bundle`; nothing when absent or
// malformed. A malformed description is noted as a problem of the bundle.
std::optional<InterfaceDescription> LoadInterfaceDescription(const Bundle* bundle, std::string_view name);

}  // namespace kq::pde
