list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/added_fatigue_dialog.cpp)
keldar_test(print_added_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/added_fatigue_dialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/added_vtf_test.cpp
            DEPS app_shell app_print)
