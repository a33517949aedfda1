list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kddltr.cpp ${CMAKE_CURRENT_LIST_DIR}/ltrfile.cpp)
keldar_test(print_longterm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/longterm_test.cpp DEPS app_shell app_print)
