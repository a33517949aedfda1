list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/plotfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/neutral.cpp)
keldar_test(graphics_drivers_neutral_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/neutral_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/drivers/testing/fresh_drivers_test.cpp DEPS graphics_drivers)
