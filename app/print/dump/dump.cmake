list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dump_dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/saved_run_dump.cpp)
keldar_test(print_dump_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dump_test.cpp DEPS app_shell app_print)
