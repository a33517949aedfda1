list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/state.cpp ${CMAKE_CURRENT_LIST_DIR}/define_parameters.cpp
     ${CMAKE_CURRENT_LIST_DIR}/definition_store.cpp)
keldar_test(selection_state_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/state_test.cpp DEPS app_shell fatigue_selection)
