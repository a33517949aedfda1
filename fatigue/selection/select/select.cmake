list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/criteria.cpp ${CMAKE_CURRENT_LIST_DIR}/data_set.cpp ${CMAKE_CURRENT_LIST_DIR}/select_elements.cpp)
keldar_test(selection_select_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/select_test.cpp DEPS app_shell fatigue_selection)
keldar_test(selection_data_set_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_set_test.cpp DEPS app_shell fatigue_selection respstat)
