list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fieldio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wavestat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sncurve.cpp)
keldar_test(envfat_access_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/access_test.cpp DEPS envfat numerics)
