list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/positions.cpp)
keldar_test(stress_positions_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/positions_test.cpp DEPS fatigue_stress)
