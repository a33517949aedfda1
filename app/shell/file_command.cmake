list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_command.cpp ${CMAKE_CURRENT_LIST_DIR}/shell_services.cpp)
keldar_test(app_file_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_command_test.cpp DEPS app_shell)
keldar_test(app_shell_services_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_services_test.cpp DEPS app_shell)
