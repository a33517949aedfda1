list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runstate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_directories.cpp)
