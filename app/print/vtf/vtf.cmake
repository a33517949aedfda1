list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/vtf_results_file.cpp ${CMAKE_CURRENT_LIST_DIR}/vtf_command.cpp)
keldar_test(print_vtf_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vtf_command_test.cpp DEPS app_shell app_print)
