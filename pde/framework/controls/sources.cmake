# Control model of the dialog framework and its headless widgets.
list(APPEND KQ_FRAMEWORK_SOURCES
  controls/base_control.cpp
  controls/check_box.cpp
  controls/counted_rule.cpp
  controls/headless_widget.cpp
  controls/little_array.cpp
  controls/popup_control.cpp
  controls/static_text.cpp
  controls/text_edit.cpp
  controls/text_filter.cpp
)
