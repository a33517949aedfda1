# 1,000,000 segments through the SVG driver to /dev/null beside a plain loop
# that formats the same coordinates with snprintf and writes them with fwrite.
keldar_bench(svg_driver_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/svg_driver_bench.cpp
  DEPS graphics_drivers)
