list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/members.cpp)
keldar_test(respdata_members_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/members_test.cpp DEPS respdata envfat)
