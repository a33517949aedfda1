list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/store.cpp ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/graph_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_curves.cpp)
keldar_test(graphics_drawing_graph_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options_test.cpp ${CMAKE_CURRENT_LIST_DIR}/graph_drawing_test.cpp DEPS drawing)
