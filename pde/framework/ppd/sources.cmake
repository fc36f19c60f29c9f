# PPD access and constraint engine of the dialog framework.
list(APPEND KQ_FRAMEWORK_SOURCES
  ppd/ppd_text.cpp
  ppd/saved_marks.cpp
  ppd/ppd_lookup.cpp
  ppd/xppd.cpp
  ppd/ui_choices.cpp
  ppd/ppd_checker.cpp
  ppd/quick_xppd.cpp
)
