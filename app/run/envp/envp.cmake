list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdenvp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdgamf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kdgenv.cpp)
keldar_test(envp_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/envp_test.cpp DEPS app_shell app_run)
