# The body transfer of a file of panel pressures beside a loop that only reads the same cards.
keldar_bench(hydro_import_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hydro_import_bench.cpp
  DEPS respdata envfat)
