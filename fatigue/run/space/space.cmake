list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/space.cpp)
keldar_test(run_space_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/space_test.cpp DEPS fatigue_run)
