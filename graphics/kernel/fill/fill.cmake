list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/fill.cpp)
keldar_test(graphics_kernel_fill_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fill_test.cpp DEPS graphics_kernel)
