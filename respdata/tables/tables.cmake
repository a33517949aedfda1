list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tabledef.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rstables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rftables.cpp)
keldar_test(respdata_tables_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables_test.cpp DEPS respdata)
