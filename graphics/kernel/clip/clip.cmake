list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp)
keldar_test(graphics_kernel_clip_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/clip_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
