list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overview_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/welds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/environment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model.cpp)
keldar_test(print_sheet_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sheet_test.cpp DEPS app_print)
keldar_test(print_overview_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/overview_test.cpp DEPS app_shell app_print)
