list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/longterm_dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/longterm_file.cpp)
keldar_test(print_longterm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/longterm_test.cpp DEPS app_shell app_print)
