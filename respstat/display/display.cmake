list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame.cpp)
keldar_test(respstat_display_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_test.cpp DEPS respstat)
