list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/distributions.cpp ${CMAKE_CURRENT_LIST_DIR}/curves.cpp
     ${CMAKE_CURRENT_LIST_DIR}/damage.cpp ${CMAKE_CURRENT_LIST_DIR}/spectral.cpp ${CMAKE_CURRENT_LIST_DIR}/speed.cpp)
keldar_test(respstat_distributions_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/distributions_test.cpp DEPS respstat)
