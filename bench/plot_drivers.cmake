# 1,000,000 segments through the PostScript, HP-GL/2, SVG and binary CGM drivers to /dev/null beside a plain
# loop that formats the same coordinates with snprintf and writes them with
# fwrite.
keldar_bench(plot_drivers_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plot_drivers_bench.cpp
  DEPS graphics_drivers)
