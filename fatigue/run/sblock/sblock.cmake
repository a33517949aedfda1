list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/damage_results_table.cpp ${CMAKE_CURRENT_LIST_DIR}/lists.cpp ${CMAKE_CURRENT_LIST_DIR}/external_loads.cpp)
keldar_test(run_sblock_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/damage_results_table_test.cpp ${CMAKE_CURRENT_LIST_DIR}/lists_test.cpp ${CMAKE_CURRENT_LIST_DIR}/external_loads_test.cpp
            DEPS fatigue_run)
