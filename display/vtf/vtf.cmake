list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vtf_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_nodes_elements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_element_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_value_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_result_sets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_report.cpp)
keldar_test(display_progress_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress_report_test.cpp DEPS display)
keldar_test(display_vtf_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/vtf_test.cpp DEPS display vtf_test_reader)
