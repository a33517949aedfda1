list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame.cpp ${CMAKE_CURRENT_LIST_DIR}/long_term.cpp
     ${CMAKE_CURRENT_LIST_DIR}/display_command.cpp ${CMAKE_CURRENT_LIST_DIR}/plot_refresh.cpp)
keldar_test(respstat_display_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/long_term_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/display_command_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/plot_refresh_test.cpp DEPS respstat)
