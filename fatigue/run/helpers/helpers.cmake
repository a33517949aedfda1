list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/helpers.cpp)
keldar_test(run_helpers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/helpers_test.cpp DEPS fatigue_run)
