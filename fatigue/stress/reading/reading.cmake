list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/element_stresses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static_stresses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfer.cpp)
keldar_test(stress_reading_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/reading_test.cpp DEPS fatigue_stress)
keldar_test(stress_transfer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/transfer_test.cpp DEPS fatigue_stress)
