list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/recorder.cpp)
keldar_test(graphics_drawing_recorder_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/recorder_test.cpp
  ${PROJECT_SOURCE_DIR}/drawing/testing/fresh_library_test.cpp DEPS drawing)
