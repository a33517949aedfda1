list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kddmpl.cpp ${CMAKE_CURRENT_LIST_DIR}/kddump.cpp)
keldar_test(run_dump_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dump_test.cpp DEPS app_shell app_run)
