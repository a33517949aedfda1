list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/run_results_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saved_display_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/deterministic_directions.cpp)
keldar_test(display_results_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/results_test.cpp DEPS app_shell app_print display)
keldar_test(display_results_saved_run_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/saved_run_test.cpp DEPS app_shell app_print display)
