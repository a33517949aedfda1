list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/labels.cpp)
keldar_test(graphics_drivers_hpgl_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hpgl_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/drivers/testing/fresh_drivers_test.cpp DEPS graphics_drivers)
