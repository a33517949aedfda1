list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdcadr.cpp ${CMAKE_CURRENT_LIST_DIR}/kdxser.cpp)
keldar_test(selection_services_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_test.cpp DEPS app_shell app_selection)
