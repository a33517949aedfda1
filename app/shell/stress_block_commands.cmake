list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/stress_block_commands.cpp)
keldar_test(app_stress_block_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/stress_block_commands_test.cpp DEPS app_shell)
