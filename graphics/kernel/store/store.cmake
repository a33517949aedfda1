list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store.cpp)
keldar_test(graphics_kernel_store_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/store_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
