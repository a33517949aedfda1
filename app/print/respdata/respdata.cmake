list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/response_data_dialogs.cpp ${CMAKE_CURRENT_LIST_DIR}/response_variables_table.cpp)
keldar_test(print_respdata_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/respdata_test.cpp DEPS app_shell app_print)
