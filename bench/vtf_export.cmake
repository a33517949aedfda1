# A two-surface point export of 100,000 shell elements by the VTF writer
# beside a plain snprintf loop writing the same lines; appends to a small
# and to a large file; the keldar program's export of a saved run beside
# its run on the example's model.
keldar_bench(vtf_export_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vtf_export_bench.cpp
  DEPS display)
target_compile_definitions(vtf_export_bench PRIVATE KELDAR_EXE="$<TARGET_FILE:keldar>")
add_dependencies(vtf_export_bench keldar)
