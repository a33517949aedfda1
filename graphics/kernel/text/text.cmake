# stroke_fonts.inc is written by tools/stroke_font_gen.py from basic_font.glyphs.
list(APPEND SUBSYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/text.cpp ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp)
keldar_test(graphics_kernel_text_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  ${PROJECT_SOURCE_DIR}/graphics/kernel/testing/fresh_kernel_test.cpp DEPS graphics_kernel)
