list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/cards.cpp ${CMAKE_CURRENT_LIST_DIR}/body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matrix.cpp ${CMAKE_CURRENT_LIST_DIR}/wamit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/secondorder.cpp)
keldar_test(respdata_hydro_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hydro_test.cpp DEPS respdata envfat)
