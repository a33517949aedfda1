list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdfile.cpp ${CMAKE_CURRENT_LIST_DIR}/kdserv.cpp)
keldar_test(app_kdfile_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdfile_test.cpp DEPS app_shell)
keldar_test(app_kdserv_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdserv_test.cpp DEPS app_shell)
