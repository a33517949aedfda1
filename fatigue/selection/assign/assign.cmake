list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/default_positions_sn_curve.cpp ${CMAKE_CURRENT_LIST_DIR}/assign_fatigue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/create_check_points.cpp)
keldar_test(selection_assign_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/assign_test.cpp DEPS app_shell fatigue_selection)
