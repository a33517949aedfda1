# Drawing library: arbitrary drawing settings, then a drawing.
keldar_fuzz(fuzz_drawing_settings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_drawing_settings.cpp
  DEPS drawing graphics_drivers)
