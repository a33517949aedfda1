list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/matrices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extrapolate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotspot.cpp)
keldar_test(stress_extrapolation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/extrapolation_test.cpp DEPS fatigue_stress)
