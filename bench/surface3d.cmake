# Matrix surfaces with hidden lines and contour lines (20 levels) on 50 x 50,
# 200 x 200 and 800 x 800 matrices to a null driver, beside a plain
# marching-squares loop over the same matrices and levels.
keldar_bench(surface3d_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/surface3d_bench.cpp
  DEPS graphics_kernel)
