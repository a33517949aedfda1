list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/proctalk.cpp)
keldar_test(ui_proctalk_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/proctalk_test.cpp DEPS ui)
