# Utilities of the dialog framework: text measures, units, clock times,
# images, help, users, the system version query, translations.
list(APPEND KQ_FRAMEWORK_SOURCES
  util/clock_time.cpp
  util/help.cpp
  util/image_convert.cpp
  util/localize.cpp
  util/os_version.cpp
  util/text_utils.cpp
  util/units.cpp
  util/users.cpp
)
