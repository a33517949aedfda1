list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/debug.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helptexts.cpp)
keldar_test(ui_help_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/help_test.cpp DEPS ui)
keldar_test(ui_helpfile_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/helpfile_test.cpp DEPS ui)
keldar_test(ui_helptexts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/helptexts_test.cpp DEPS ui)
