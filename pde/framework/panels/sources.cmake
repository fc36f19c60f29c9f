# Panels, sub-windows, interface descriptions and the principal object.
list(APPEND KQ_FRAMEWORK_SOURCES
  panels/base_print_panel.cpp
  panels/interface_description.cpp
  panels/popup_window.cpp
  panels/principal.cpp
  panels/print_panel.cpp
)
