list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/menuscan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menuread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menudump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menucheck.cpp)
keldar_test(ui_menulang_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menuread_test.cpp DEPS ui)
keldar_test(ui_startdialog_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/startdialog_test.cpp DEPS ui)
