list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/default_settings.cpp
     ${CMAKE_CURRENT_LIST_DIR}/model_tables.cpp ${CMAKE_CURRENT_LIST_DIR}/model_database.cpp
     ${CMAKE_CURRENT_LIST_DIR}/appcommon.cpp ${CMAKE_CURRENT_LIST_DIR}/result_directories.cpp)
keldar_test(app_menucheck_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menucheck_test.cpp DEPS app_shell)
keldar_test(app_startup_dialog_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_dialog_test.cpp DEPS app_shell)
