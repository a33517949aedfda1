list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/segments.cpp)
keldar_test(graphics_kernel_picture_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/picture_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
