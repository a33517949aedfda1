list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/spreading.cpp)
keldar_test(run_spreading_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/spreading_test.cpp DEPS fatigue_run)
