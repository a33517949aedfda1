list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/run_element_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_command.cpp)
keldar_test(run_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/run_command_test.cpp DEPS app_shell fatigue_run)
keldar_test(run_flow_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/run_flow_test.cpp DEPS app_shell fatigue_run)
