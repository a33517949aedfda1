list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tabledef.cpp
  ${CMAKE_CURRENT_LIST_DIR}/response_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results_file_tables.cpp)
keldar_test(respdata_tables_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables_test.cpp DEPS respdata)
