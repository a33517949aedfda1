list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dialogstack.cpp)
keldar_test(ui_dialog_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogstack_test.cpp DEPS ui)
