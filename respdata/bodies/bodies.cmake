list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/bodies.cpp)
keldar_test(respdata_bodies_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bodies_test.cpp DEPS respdata envfat)
