list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kdstat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdnxel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdsmel.cpp)
keldar_test(stress_location_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/location_test.cpp DEPS app_stress)
