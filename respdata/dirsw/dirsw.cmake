list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dirsw.cpp)
keldar_test(respdata_dirsw_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dirsw_test.cpp DEPS respdata)
