list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/superel.cpp)
keldar_test(respdata_superel_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/superel_test.cpp DEPS respdata envfat)
