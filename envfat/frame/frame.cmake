list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup.cpp)
keldar_test(envfat_frame_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_test.cpp DEPS envfat)
