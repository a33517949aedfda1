list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp)
keldar_test(graphics_drivers_winscreen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/winscreen_test.cpp
  DEPS graphics_drivers)
keldar_test(graphics_drivers_winlayer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/layer_test.cpp
  DEPS graphics_drivers)
