list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/axes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/axis_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arrows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/legends.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pies.cpp)
keldar_test(graphics_kernel_diagram_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_test.cpp ${CMAKE_CURRENT_LIST_DIR}/labels_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/axes_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/curves_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/axis_drawing_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/bars_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/arrows_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/legends_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/pies_test.cpp
          ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp
  DEPS graphics_kernel)
