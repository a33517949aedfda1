list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/startup_registration.cpp)
keldar_test(app_startup_registration_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_registration_test.cpp DEPS app_shell)
