list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/lines.cpp)
keldar_test(graphics_kernel_lines_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/lines_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
