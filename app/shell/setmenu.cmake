# The Set menu: its callback, the item transfers and the settings dialogs.
list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dacset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settransfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setdevices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacstx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacsdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacsdr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacsgh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacsgl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacsgp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacsgx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacspl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dacspr.cpp)
keldar_test(app_dacspr_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dacspr_test.cpp DEPS app_shell)
keldar_test(app_setmenu_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/setmenu_test.cpp DEPS app_shell)
