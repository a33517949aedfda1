# The long-term response of the statistics engine over 12 directions x 200
# sea states x 10 levels beside a plain loop of the same Rayleigh
# exceedance sums.
keldar_bench(respstat_longterm_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/respstat_longterm_bench.cpp
  DEPS respstat)
