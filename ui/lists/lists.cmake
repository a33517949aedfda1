list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/listvalues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/liststore.cpp)
keldar_test(ui_lists_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists_test.cpp DEPS ui)
