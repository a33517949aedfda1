list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/weld_normal_lines.cpp ${CMAKE_CURRENT_LIST_DIR}/delete_objects.cpp)
keldar_test(selection_weld_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/weld_test.cpp DEPS app_shell fatigue_selection)
