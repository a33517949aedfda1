list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/check.cpp)
keldar_test(run_pointcheck_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/check_test.cpp DEPS app_run)
