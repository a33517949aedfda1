list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/drivers.cpp ${CMAKE_CURRENT_LIST_DIR}/usage.cpp)
keldar_test(run_drivers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/drivers_test.cpp DEPS app_shell app_run)
