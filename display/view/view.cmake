list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/view_dialogs.cpp ${CMAKE_CURRENT_LIST_DIR}/hotspot_states.cpp)
keldar_test(display_view_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/view_test.cpp
            DEPS app_shell display)
