# Control model of the dialog framework and its headless widgets.
list(APPEND KQ_FRAMEWORK_SOURCES
  controls/base_control.cpp
  controls/check_box.cpp
  controls/clock_control.cpp
  controls/color_well.cpp
  controls/file_chooser_button.cpp
  controls/counted_rule.cpp
  controls/headless_widget.cpp
  controls/little_array.cpp
  controls/message_alert.cpp
  controls/paged_group_box.cpp
  controls/popup_control.cpp
  controls/static_text.cpp
  controls/table_control.cpp
  controls/text_edit.cpp
  controls/text_filter.cpp
)
