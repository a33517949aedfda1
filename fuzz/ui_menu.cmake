# Menu descriptions and their include files.
keldar_fuzz(fuzz_menu_read SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_menu_read.cpp DEPS ui)
