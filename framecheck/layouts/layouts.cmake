list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/result_table_layout.cpp)
keldar_test(framecheck_layouts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/layouts_test.cpp DEPS framecheck envfat)
