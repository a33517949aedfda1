list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/drivers.cpp ${CMAKE_CURRENT_LIST_DIR}/transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/usage.cpp ${CMAKE_CURRENT_LIST_DIR}/store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sn_curves.cpp)
keldar_test(run_drivers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/drivers_test.cpp DEPS app_shell fatigue_run)
keldar_test(run_transfer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/transfer_test.cpp DEPS fatigue_run)
