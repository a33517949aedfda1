list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/members.cpp ${CMAKE_CURRENT_LIST_DIR}/elements.cpp)
keldar_test(graphics_drawing_model_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/members_test.cpp ${CMAKE_CURRENT_LIST_DIR}/elements_test.cpp
  ${PROJECT_SOURCE_DIR}/drawing/testing/fresh_library_test.cpp DEPS drawing)
