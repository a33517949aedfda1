list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/attrib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour.cpp)
keldar_test(graphics_kernel_attrib_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/attrib_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
