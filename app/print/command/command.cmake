list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/executed_runs_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_callback.cpp)
keldar_test(print_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/print_callback_test.cpp DEPS app_shell app_print)
