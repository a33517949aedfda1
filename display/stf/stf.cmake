list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/sweep.cpp ${CMAKE_CURRENT_LIST_DIR}/kdvtft.cpp)
keldar_test(display_stf_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/stf_test.cpp DEPS display vtf_test_reader)
