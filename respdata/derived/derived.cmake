list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/derived.cpp ${CMAKE_CURRENT_LIST_DIR}/delete.cpp)
keldar_test(respdata_derived_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/derived_test.cpp DEPS respdata envfat)
