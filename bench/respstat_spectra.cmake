# A series of new wave spectra stored without a look-up between them,
# beside the same series stored with a look-up per spectrum.
keldar_bench(respstat_spectra_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/respstat_spectra_bench.cpp
  DEPS respstat)
