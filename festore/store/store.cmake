list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/allocation_accounts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_data_arrays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/close.cpp
  ${CMAKE_CURRENT_LIST_DIR}/direct_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/md_file_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/units.cpp
  ${CMAKE_CURRENT_LIST_DIR}/values.cpp)
foreach(_t units start control_data_arrays pool values md_file_open allocation_accounts close faults direct_read)
  keldar_test(festore_store_${_t}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_t}_test.cpp DEPS festore)
endforeach()
