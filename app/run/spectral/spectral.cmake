list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/moments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damage.cpp)
keldar_test(run_spectral_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/moments_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damage_test.cpp
  DEPS app_run)
