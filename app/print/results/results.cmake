list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdprht.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdprel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdprtb.cpp)
keldar_test(print_results_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/results_test.cpp DEPS app_shell app_print)
