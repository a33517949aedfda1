list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rowio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matrices.cpp)
list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/secondorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/longterm.cpp)
keldar_test(respdata_access_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/access_test.cpp ${CMAKE_CURRENT_LIST_DIR}/secondorder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/longterm_test.cpp
  DEPS respdata envfat)
