list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/convert.cpp ${CMAKE_CURRENT_LIST_DIR}/groups.cpp
     ${CMAKE_CURRENT_LIST_DIR}/define_dispatch.cpp ${CMAKE_CURRENT_LIST_DIR}/record_lookup.cpp
     ${CMAKE_CURRENT_LIST_DIR}/timerange.cpp ${CMAKE_CURRENT_LIST_DIR}/defaults.cpp)
keldar_test(framecheck_define_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/define_test.cpp DEPS framecheck envfat)
