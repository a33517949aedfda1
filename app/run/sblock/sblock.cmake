list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dmr.cpp ${CMAKE_CURRENT_LIST_DIR}/lists.cpp ${CMAKE_CURRENT_LIST_DIR}/extload.cpp)
keldar_test(run_sblock_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dmr_test.cpp ${CMAKE_CURRENT_LIST_DIR}/lists_test.cpp ${CMAKE_CURRENT_LIST_DIR}/extload_test.cpp
            DEPS app_run)
