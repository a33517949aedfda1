list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dacspr.cpp)
keldar_test(app_dacspr_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dacspr_test.cpp DEPS app_shell)
