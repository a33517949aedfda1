list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdctrn.cpp ${CMAKE_CURRENT_LIST_DIR}/vectors.cpp)
keldar_test(selection_hotspot_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotspot_test.cpp DEPS app_shell app_selection)
