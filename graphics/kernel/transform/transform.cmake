list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/transform.cpp)
keldar_test(graphics_kernel_transform_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/transform_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
