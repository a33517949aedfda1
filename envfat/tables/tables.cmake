list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/defaults.cpp)
keldar_test(envfat_tables_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables_test.cpp DEPS envfat)
