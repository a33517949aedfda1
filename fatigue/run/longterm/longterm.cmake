list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/longterm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/response.cpp)
keldar_test(run_longterm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/longterm_test.cpp DEPS fatigue_run)
