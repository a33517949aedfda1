# Hydrodynamic results import: damaged results interface files and WAMIT output files.
keldar_fuzz(fuzz_hydro_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_hydro_import.cpp DEPS respdata envfat respstat)
