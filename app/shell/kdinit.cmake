list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdinit.cpp)
keldar_test(app_menucheck_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menucheck_test.cpp DEPS app_shell)
