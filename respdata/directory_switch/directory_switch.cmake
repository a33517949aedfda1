list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/directory_switch.cpp)
keldar_test(respdata_dirsw_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/directory_switch_test.cpp DEPS respdata)
