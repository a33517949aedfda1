list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/plotfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/devices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logo.cpp)
keldar_test(graphics_drawing_plot_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plotfiles_test.cpp ${CMAKE_CURRENT_LIST_DIR}/drawing_sequences_test.cpp ${PROJECT_SOURCE_DIR}/drawing/testing/fresh_library_test.cpp
  DEPS drawing graphics_drivers)
