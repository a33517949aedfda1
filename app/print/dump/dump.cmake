list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kddumr.cpp ${CMAKE_CURRENT_LIST_DIR}/kdpdmp.cpp)
keldar_test(print_dump_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dump_test.cpp DEPS app_shell app_print)
