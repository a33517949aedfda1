# Print lines into the print window with its trim, against a plain loop of
# the same appends and trims on a string.
keldar_bench(frontend_win_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frontend_win_bench.cpp
  DEPS frontend)
# An MListBox of 100,000 lines filled through a mask with 50,000 values
# marked, against a plain loop that filters and marks through a hash set.
keldar_bench(frontend_win_lists_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frontend_win_lists_bench.cpp
  DEPS frontend)
