# A two-surface point export of 100,000 shell elements by the VTF writer
# beside a plain snprintf loop writing the same lines; appends to a small
# and to a large file.
keldar_bench(vtf_export_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vtf_export_bench.cpp
  DEPS display)
