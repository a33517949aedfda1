list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_writer.cpp)
keldar_test(app_line_writer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_writer_test.cpp DEPS app_shell)
keldar_test(app_print_transcript_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/print_transcript_test.cpp DEPS app_shell)
