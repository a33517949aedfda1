list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/support.cpp ${CMAKE_CURRENT_LIST_DIR}/longterm.cpp
     ${CMAKE_CURRENT_LIST_DIR}/fatigue.cpp ${CMAKE_CURRENT_LIST_DIR}/responses.cpp)
keldar_test(respstat_engine_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_test.cpp DEPS respstat)
