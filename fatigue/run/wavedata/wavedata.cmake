list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_data_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gamma_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_environment.cpp)
keldar_test(run_wavedata_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/wavedata_test.cpp DEPS app_shell fatigue_run)
