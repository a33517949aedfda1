list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/linemode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dbsprompt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/execute.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iteminput.cpp)
keldar_test(frontend_line_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/linemode_test.cpp DEPS frontend)
keldar_test(frontend_line_selections_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/selections_test.cpp DEPS frontend)
