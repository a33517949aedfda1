list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/work.cpp)
keldar_test(run_workarrays_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/work_test.cpp DEPS fatigue_run)
