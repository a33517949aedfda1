# The complementary incomplete gamma function: the fast form beside DGAMIC.
keldar_bench(upper_gamma_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/upper_gamma_bench.cpp
  DEPS numerics)
