list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdpdef.cpp ${CMAKE_CURRENT_LIST_DIR}/kdasfm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdcrea.cpp)
keldar_test(selection_assign_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/assign_test.cpp DEPS app_shell app_selection)
