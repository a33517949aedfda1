list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/geometry_constants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_locate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solid_locate.cpp)
keldar_test(stress_geometry_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/shell_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solid_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locate_test.cpp
  DEPS fatigue_stress)
