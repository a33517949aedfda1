list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotspot_results_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_results_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_results_print.cpp)
keldar_test(print_results_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/results_test.cpp DEPS app_shell app_print)
