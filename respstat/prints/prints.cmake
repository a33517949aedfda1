list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/protocol.cpp ${CMAKE_CURRENT_LIST_DIR}/overview.cpp
     ${CMAKE_CURRENT_LIST_DIR}/reports.cpp)
keldar_test(respstat_prints_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prints_test.cpp DEPS respstat)
