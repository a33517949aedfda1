# Print lines into the print window with its trim, against a plain loop of
# the same appends and trims on a string.
keldar_bench(frontend_win_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frontend_win_bench.cpp
  DEPS frontend)
