list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/special.cpp ${CMAKE_CURRENT_LIST_DIR}/upper_gamma_fast.cpp)
keldar_test(numerics_special_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/special_test.cpp DEPS numerics)
keldar_test(numerics_upper_gamma_fast_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/upper_gamma_fast_test.cpp DEPS numerics)
