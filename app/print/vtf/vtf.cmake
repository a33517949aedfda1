list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdvtff.cpp ${CMAKE_CURRENT_LIST_DIR}/kddvtf.cpp)
keldar_test(print_vtf_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/kddvtf_test.cpp DEPS app_shell app_print)
