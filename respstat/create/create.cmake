list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/crerva.cpp)
keldar_test(respstat_create_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/crerva_test.cpp DEPS respstat)
