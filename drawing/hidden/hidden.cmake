list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidden.cpp)
keldar_test(graphics_drawing_hidden_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidden_test.cpp
  ${PROJECT_SOURCE_DIR}/drawing/testing/fresh_library_test.cpp DEPS drawing)
