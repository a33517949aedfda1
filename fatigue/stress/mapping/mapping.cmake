list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/element_cards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/global_point.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mapping.cpp)
keldar_test(stress_mapping_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mapping_test.cpp DEPS fatigue_stress)
