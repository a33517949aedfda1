list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_link.cpp)
keldar_test(app_drawing_link_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_link_test.cpp DEPS app_shell)
