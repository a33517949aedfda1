list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/define_command.cpp ${CMAKE_CURRENT_LIST_DIR}/delete_command.cpp
     ${CMAKE_CURRENT_LIST_DIR}/create_command.cpp ${CMAKE_CURRENT_LIST_DIR}/wave_spectra.cpp ${CMAKE_CURRENT_LIST_DIR}/file_read.cpp
     ${CMAKE_CURRENT_LIST_DIR}/longterm.cpp ${CMAKE_CURRENT_LIST_DIR}/equation_of_motion.cpp
     ${CMAKE_CURRENT_LIST_DIR}/change_command.cpp ${CMAKE_CURRENT_LIST_DIR}/change_data.cpp ${CMAKE_CURRENT_LIST_DIR}/dialog_support.cpp
     ${CMAKE_CURRENT_LIST_DIR}/short_term.cpp ${CMAKE_CURRENT_LIST_DIR}/workability.cpp)
keldar_test(respstat_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/commands_test.cpp DEPS respstat)
keldar_test(respstat_file_read_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_read_test.cpp DEPS respstat)
keldar_test(respstat_longterm_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/longterm_test.cpp DEPS respstat)
keldar_test(respstat_equation_of_motion_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/equation_of_motion_test.cpp DEPS respstat)
keldar_test(respstat_create_results_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/create_results_test.cpp DEPS respstat)
keldar_test(respstat_change_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/change_test.cpp DEPS respstat)
