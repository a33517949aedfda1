list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install.cpp)
keldar_test(ui_sysenv_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/options_test.cpp DEPS ui)
keldar_test(ui_install_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/install_test.cpp DEPS ui)
