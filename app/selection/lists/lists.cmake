list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdflst.cpp ${CMAKE_CURRENT_LIST_DIR}/kdfrun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdclst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdfenv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdlrun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_list_refusal.cpp)
keldar_test(selection_lists_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists_test.cpp DEPS app_shell app_selection)
