list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install.cpp)
keldar_test(graphics_kernel_device_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
