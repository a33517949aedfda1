list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/check.cpp)
keldar_test(run_pointcheck_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/check_test.cpp DEPS fatigue_run)
# sqrt as the instruction in the sea-state loop (errno is never read).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/check.cpp PROPERTIES COMPILE_OPTIONS "-fno-math-errno")
