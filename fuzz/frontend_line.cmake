# Line mode: arbitrary input lines against the line-mode fixture menu.
keldar_fuzz(fuzz_line_input SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_line_input.cpp DEPS frontend)
target_compile_definitions(fuzz_line_input PRIVATE
  KELDAR_LINE_FIXTURE="${PROJECT_SOURCE_DIR}/tests/data/line/fixture.mnu")
