list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/protocol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menuitem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/itemtypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbktable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/realformats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/testcbk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dispatch.cpp)
keldar_test(ui_menu_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_test.cpp DEPS ui)
keldar_test(ui_menuitem_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menuitem_test.cpp DEPS ui)
keldar_test(ui_dispatch_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dispatch_test.cpp DEPS ui)
