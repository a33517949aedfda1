# Programming-mode expressions of line-mode input.
keldar_fuzz(fuzz_prog_expr SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_prog_expr.cpp DEPS frontend)
