list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdinit.cpp ${CMAKE_CURRENT_LIST_DIR}/kdinco.cpp
     ${CMAKE_CURRENT_LIST_DIR}/kdtables.cpp ${CMAKE_CURRENT_LIST_DIR}/modeldb.cpp
     ${CMAKE_CURRENT_LIST_DIR}/appcommon.cpp ${CMAKE_CURRENT_LIST_DIR}/result_directories.cpp)
keldar_test(app_menucheck_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menucheck_test.cpp DEPS app_shell)
keldar_test(app_kdinit_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdinit_test.cpp DEPS app_shell)
