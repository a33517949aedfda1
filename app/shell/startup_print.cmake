list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_print.cpp)
keldar_test(app_startup_print_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_print_test.cpp DEPS app_shell)
