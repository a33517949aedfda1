list(APPEND SUBSYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/choosers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printwin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wibuttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wichoices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgetcore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wifields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wilists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wimatrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wimenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wistartup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wiinstall.cpp)
keldar_test(frontend_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/winfront_test.cpp DEPS frontend)
keldar_test(frontend_win_lists_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/wilists_test.cpp DEPS frontend)
keldar_test(frontend_win_matrix_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/wimatrix_test.cpp DEPS frontend)
keldar_test(frontend_win_buttons_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/wibuttons_test.cpp DEPS frontend)
keldar_test(frontend_win_fields_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/wifields_test.cpp DEPS frontend)
keldar_test(frontend_win_choices_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/wichoices_test.cpp DEPS frontend)
keldar_test(frontend_win_startup_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/wistartup_test.cpp DEPS frontend)
keldar_test(frontend_win_dialog_layout_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_layout_test.cpp DEPS frontend)
