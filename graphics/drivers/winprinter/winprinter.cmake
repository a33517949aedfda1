list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver.cpp)
keldar_test(graphics_drivers_winprinter_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/winprinter_test.cpp
  DEPS graphics_drivers)
