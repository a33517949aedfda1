list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/alloc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cdarrays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/close.cpp
  ${CMAKE_CURRENT_LIST_DIR}/direct_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mdfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/units.cpp
  ${CMAKE_CURRENT_LIST_DIR}/values.cpp)
foreach(_t units start cdarrays pool values mdfile alloc close faults)
  keldar_test(festore_store_${_t}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_t}_test.cpp DEPS festore)
endforeach()
