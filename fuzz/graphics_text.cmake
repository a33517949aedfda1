# Texts through the graphics kernel's scanner and software characters.
keldar_fuzz(fuzz_text_scan SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_text_scan.cpp DEPS graphics_kernel)
