list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sncurves_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sncurves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scatter_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scatter.cpp)
keldar_test(envfat_library_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/library_test.cpp DEPS envfat)
