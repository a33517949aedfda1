list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/lsfit.cpp)
keldar_test(respstat_lsfit_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/lsfit_test.cpp DEPS respstat)
