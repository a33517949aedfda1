list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/elements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/patterns.cpp)
keldar_test(graphics_drivers_cgm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cgm_test.cpp
  DEPS graphics_drivers)
