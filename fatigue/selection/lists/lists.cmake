list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_object_lists.cpp ${CMAKE_CURRENT_LIST_DIR}/run_and_stress_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_list_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/environment_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/long_term_run_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_list_refusal.cpp)
keldar_test(selection_lists_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists_test.cpp DEPS app_shell fatigue_selection)
