# Settings store of the dialog framework: print-settings writes and the two
# stores of remembered values.
list(APPEND KQ_FRAMEWORK_SOURCES
  store/remembered_values.cpp
  store/settings_store.cpp
)
