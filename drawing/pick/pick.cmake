list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/pick.cpp)
keldar_test(graphics_drawing_pick_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/pick_test.cpp
  ${PROJECT_SOURCE_DIR}/drawing/testing/fresh_library_test.cpp DEPS drawing)
