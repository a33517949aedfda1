# Frame drawing: arbitrary element cards and member rows through the model
# display, the member drawing and the selection display.
keldar_fuzz(fuzz_member_drawing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_member_drawing.cpp
  DEPS framecheck graphics_drivers)
