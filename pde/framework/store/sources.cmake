# Settings store and utilities of the dialog framework.
list(APPEND KQ_FRAMEWORK_SOURCES
  store/clock_time.cpp
  store/help.cpp
  store/image_convert.cpp
  store/os_version.cpp
  store/remembered_values.cpp
  store/settings_store.cpp
  store/text_utils.cpp
  store/units.cpp
  store/users.cpp
)
