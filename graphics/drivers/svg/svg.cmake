list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp)
keldar_test(graphics_drivers_svg_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/svg_test.cpp DEPS graphics_drivers)
