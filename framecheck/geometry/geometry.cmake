list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/pieces.cpp)
keldar_test(framecheck_geometry_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/pieces_test.cpp DEPS framecheck)
