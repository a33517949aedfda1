list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kdprru.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdpriu.cpp)
keldar_test(print_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdpriu_test.cpp DEPS app_shell app_print)
