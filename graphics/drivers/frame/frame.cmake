list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame.cpp)
keldar_test(graphics_drivers_frame_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_test.cpp DEPS graphics_drivers)
