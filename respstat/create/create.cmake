list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/response_variable_dialog.cpp)
keldar_test(respstat_create_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/response_variable_dialog_test.cpp DEPS respstat)
