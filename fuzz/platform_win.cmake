# The window system's event-script reader.
keldar_fuzz(fuzz_event_script SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_event_script.cpp DEPS platform_win)
