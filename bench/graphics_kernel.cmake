# 1,000,000 LINE3 segments through the graphics kernel (clipping on,
# perspective, a null driver) beside a plain loop doing the same transform
# and segment clip.
keldar_bench(graphics_kernel_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/graphics_kernel_bench.cpp
  DEPS graphics_kernel)
