list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/sweep.cpp ${CMAKE_CURRENT_LIST_DIR}/stf_plot_series.cpp
     ${CMAKE_CURRENT_LIST_DIR}/point_transfer_function.cpp ${CMAKE_CURRENT_LIST_DIR}/stf_dialog.cpp)
keldar_test(display_stf_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/stf_test.cpp DEPS display vtf_test_reader)
keldar_test(display_stf_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/stf_dialog_test.cpp DEPS app_shell display)
