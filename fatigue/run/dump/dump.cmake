list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dump_file.cpp ${CMAKE_CURRENT_LIST_DIR}/dump_definition.cpp)
keldar_test(run_dump_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dump_test.cpp DEPS app_shell fatigue_run)
