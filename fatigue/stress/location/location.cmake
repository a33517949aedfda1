list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/status_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/next_member_element.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_location.cpp)
keldar_test(stress_location_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/location_test.cpp DEPS fatigue_stress)
