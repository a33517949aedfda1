list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/displays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polygons.cpp)
keldar_test(graphics_drawing_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/library_test.cpp ${CMAKE_CURRENT_LIST_DIR}/displays_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/view_test.cpp ${CMAKE_CURRENT_LIST_DIR}/colours_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/texts_test.cpp ${CMAKE_CURRENT_LIST_DIR}/polygons_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/wide_screen_test.cpp
          ${PROJECT_SOURCE_DIR}/drawing/testing/fresh_library_test.cpp
  DEPS drawing)
keldar_test(graphics_drawing_settings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
  ${PROJECT_SOURCE_DIR}/drawing/testing/fresh_library_test.cpp DEPS drawing)
keldar_test(graphics_drawing_memory_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/out_of_memory_test.cpp
  ${PROJECT_SOURCE_DIR}/drawing/testing/fresh_library_test.cpp DEPS drawing)
