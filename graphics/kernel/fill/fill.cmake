list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/fill.cpp)
keldar_test(graphics_kernel_fill_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fill_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
