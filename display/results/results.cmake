list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kdpccr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kddspd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fcgdwd.cpp)
