list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing.cpp)
keldar_test(graphics_drivers_hpgl2_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hpgl2_test.cpp DEPS graphics_drivers)
