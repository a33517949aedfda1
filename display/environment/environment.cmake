list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sncurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_callback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_repeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_callback.cpp)
keldar_test(display_environment_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/environment_test.cpp DEPS display)
keldar_test(display_environment_graphs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphs_test.cpp DEPS display)
