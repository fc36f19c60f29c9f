# Controls bound to PPD options.
list(APPEND KQ_FRAMEWORK_SOURCES
  ppdcontrols/ppd_binding.cpp
  ppdcontrols/ppd_check_box.cpp
  ppdcontrols/ppd_fields.cpp
  ppdcontrols/ppd_numeric.cpp
  ppdcontrols/ppd_popup.cpp
)
