list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_records.cpp ${CMAKE_CURRENT_LIST_DIR}/read_failure_report.cpp)
keldar_test(selection_services_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_test.cpp DEPS app_shell fatigue_selection)
