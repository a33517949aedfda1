list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdsbm.cpp)
keldar_test(app_kdsbm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdsbm_test.cpp DEPS app_shell)
