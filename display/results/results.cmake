list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kdpccr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kddspd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fcgdwd.cpp)
keldar_test(display_results_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/results_test.cpp DEPS app_shell app_print display)
keldar_test(display_results_saved_run_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/saved_run_test.cpp DEPS app_shell app_print display)
