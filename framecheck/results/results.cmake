list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/delete_results.cpp ${CMAKE_CURRENT_LIST_DIR}/member_pick.cpp)
keldar_test(framecheck_results_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/results_test.cpp DEPS framecheck envfat)
