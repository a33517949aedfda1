list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmdfile.cpp)
keldar_test(graphics_drivers_cmdfile_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmdfile_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/drivers/testing/fresh_drivers_test.cpp DEPS graphics_drivers)
