# 1,000,000 moves and draws recorded and replayed on a class-4 device beside
# a plain loop that scales and packs the same points into 16-bit items.
keldar_bench(graphics_store_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphics_store_bench.cpp
  DEPS graphics_kernel)
