list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine.cpp)
keldar_test(frontend_prog_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prog_test.cpp DEPS frontend)
