list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialoglog.cpp)
keldar_test(ui_journal_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_test.cpp DEPS ui)
