list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portrait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/landscape.cpp)
keldar_test(print_layout_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp DEPS app_shell app_print)
